"""Every export of include/korva.h: name, ordinal, C result type,
(C type, name) per argument, description.

Written by tools/generate_bindings.py; do not edit.
"""

EXPORTS = [('CallBack',
  193,
  'void',
  (('KorvaProc', 'Proc'),),
  'Calls Proc once, outside the FPU guard; anything Proc raises passes through.'),
 ('Negate_S',
  93,
  'void',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.'),
 ('NegateAndDiv_S_1',
  92,
  'void',
  (('float', 'Divisor'), ('float*', 'Vector'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Vector[i] := (-Vector[i]) / Divisor'),
 ('NegateAndMpy_S_1',
  91,
  'void',
  (('float', 'Factor'), ('float*', 'Vector'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Vector[i] := (-Vector[i]) * Factor'),
 ('Mpy_16_1',
  90,
  'void',
  (('int16_t', 'Scale'), ('int16_t*', 'Vector'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'int16 products keep their low 16 bits (they wrap, no saturation).'),
 ('Mpy_16_2',
  89,
  'void',
  (('int16_t*', 'A'), ('int16_t*', 'B'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'int16 products keep their low 16 bits (they wrap, no saturation).'),
 ('Mpy_16_3',
  88,
  'void',
  (('int16_t*', 'A'), ('int16_t*', 'B'), ('int16_t*', 'Dest'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'int16 products keep their low 16 bits (they wrap, no saturation).'),
 ('Mpy_S_1',
  87,
  'void',
  (('float', 'Scale'), ('float*', 'Vector'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Guarded.'),
 ('Mpy_S_2',
  86,
  'void',
  (('float*', 'A'), ('float*', 'B'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Guarded.'),
 ('Mpy_S_3',
  85,
  'void',
  (('float*', 'A'), ('float*', 'B'), ('float*', 'Dest'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Guarded.'),
 ('Mpy_D_1',
  84,
  'void',
  (('double', 'Scale'), ('double*', 'Vector'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Guarded.'),
 ('Mpy_D_2',
  83,
  'void',
  (('double*', 'A'), ('double*', 'B'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Guarded.'),
 ('Mpy_D_3',
  82,
  'void',
  (('double*', 'A'), ('double*', 'B'), ('double*', 'Dest'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Guarded.'),
 ('Add_S_1',
  81,
  'void',
  (('float', 'Scalar'), ('float*', 'Vector'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Guarded.'),
 ('Add_S_2',
  80,
  'void',
  (('float*', 'A'), ('float*', 'B'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Guarded.'),
 ('Add_S_3',
  79,
  'void',
  (('float*', 'A'), ('float*', 'B'), ('float*', 'Dest'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Guarded.'),
 ('Add_D_1',
  78,
  'void',
  (('double', 'Scalar'), ('double*', 'Vector'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Guarded.'),
 ('Add_D_2',
  77,
  'void',
  (('double*', 'A'), ('double*', 'B'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Guarded.'),
 ('Add_D_3',
  76,
  'void',
  (('double*', 'A'), ('double*', 'B'), ('double*', 'Dest'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Guarded.'),
 ('Sub_S_1',
  75,
  'void',
  (('float', 'Scalar'), ('float*', 'Vector'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Vector[i] - Scalar; B[i] - A[i]; Dest[i] := B[i] - A[i].'),
 ('Sub_S_2',
  74,
  'void',
  (('float*', 'A'), ('float*', 'B'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Vector[i] - Scalar; B[i] - A[i]; Dest[i] := B[i] - A[i].'),
 ('Sub_S_3',
  73,
  'void',
  (('float*', 'A'), ('float*', 'B'), ('float*', 'Dest'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  'Vector[i] - Scalar; B[i] - A[i]; Dest[i] := B[i] - A[i].'),
 ('dbMpy1',
  101,
  'void',
  (('double', 'Scale'), ('double**', 'Cursor'), ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  "Cursor multiplications: each cursor is the address of the caller's pointer\n"
  'variable, which is read anew for every element and advanced by one element\n'
  'after it. With Count >= 1 each variable ends Count elements further on; with\n'
  'Count <= 0 they are unchanged. A variable passed for more than one cursor of\n'
  'dbMpy3 advances one element per element, like the others.'),
 ('dbMpy3',
  100,
  'void',
  (('double**', 'CursorA'),
   ('double**', 'CursorB'),
   ('double**', 'CursorDest'),
   ('int32_t', 'Count')),
  'Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A\n'
  'into B in place, _3 forms write Dest. Element i of every operand is read\n'
  'before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.\n'
  'Subtraction subtracts the first operand from the second.\n'
  '\n'
  "Cursor multiplications: each cursor is the address of the caller's pointer\n"
  'variable, which is read anew for every element and advanced by one element\n'
  'after it. With Count >= 1 each variable ends Count elements further on; with\n'
  'Count <= 0 they are unchanged. A variable passed for more than one cursor of\n'
  'dbMpy3 advances one element per element, like the others.'),
 ('Abs_Int16_1',
  183,
  'void',
  (('int16_t*', 'Vector'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Absolute value. The integer forms wrap: -32768 and -2147483648 stay as they\n'
  'are. The float forms clear the sign bit through the x87 unit, so a\n'
  'signalling NaN comes back quiet (and raises invalid where unmasked).'),
 ('Abs_Int32_1',
  182,
  'void',
  (('int32_t*', 'Vector'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Absolute value. The integer forms wrap: -32768 and -2147483648 stay as they\n'
  'are. The float forms clear the sign bit through the x87 unit, so a\n'
  'signalling NaN comes back quiet (and raises invalid where unmasked).'),
 ('Abs_S_1',
  181,
  'void',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Absolute value. The integer forms wrap: -32768 and -2147483648 stay as they\n'
  'are. The float forms clear the sign bit through the x87 unit, so a\n'
  'signalling NaN comes back quiet (and raises invalid where unmasked).'),
 ('Abs_D_1',
  180,
  'void',
  (('double*', 'Vector'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Absolute value. The integer forms wrap: -32768 and -2147483648 stay as they\n'
  'are. The float forms clear the sign bit through the x87 unit, so a\n'
  'signalling NaN comes back quiet (and raises invalid where unmasked).'),
 ('Abs_Int16_2',
  179,
  'void',
  (('int16_t*', 'Src'), ('int16_t*', 'Dest'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Absolute value. The integer forms wrap: -32768 and -2147483648 stay as they\n'
  'are. The float forms clear the sign bit through the x87 unit, so a\n'
  'signalling NaN comes back quiet (and raises invalid where unmasked).'),
 ('Abs_Int32_2',
  178,
  'void',
  (('int32_t*', 'Src'), ('int32_t*', 'Dest'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Absolute value. The integer forms wrap: -32768 and -2147483648 stay as they\n'
  'are. The float forms clear the sign bit through the x87 unit, so a\n'
  'signalling NaN comes back quiet (and raises invalid where unmasked).'),
 ('Abs_S_2',
  177,
  'void',
  (('float*', 'Src'), ('float*', 'Dest'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Absolute value. The integer forms wrap: -32768 and -2147483648 stay as they\n'
  'are. The float forms clear the sign bit through the x87 unit, so a\n'
  'signalling NaN comes back quiet (and raises invalid where unmasked).'),
 ('Abs_D_2',
  176,
  'void',
  (('double*', 'Src'), ('double*', 'Dest'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Absolute value. The integer forms wrap: -32768 and -2147483648 stay as they\n'
  'are. The float forms clear the sign bit through the x87 unit, so a\n'
  'signalling NaN comes back quiet (and raises invalid where unmasked).'),
 ('Log10_S_1',
  64,
  'void',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Base-10 logarithm. Guarded: +0, -0 and NaN stay as they are, a negative\n'
  'element becomes NaN. The _PAS/_Pas forms replace only elements above 0; the\n'
  '_2 forms write Dest[i] only where Src[i] is above 0. Those compare ordered:\n'
  'a NaN raises invalid where unmasked. The _2 forms read Count as unsigned;\n'
  '0 or a value of 2^31 or more does nothing.'),
 ('Log10_D_1',
  61,
  'void',
  (('double*', 'Vector'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Base-10 logarithm. Guarded: +0, -0 and NaN stay as they are, a negative\n'
  'element becomes NaN. The _PAS/_Pas forms replace only elements above 0; the\n'
  '_2 forms write Dest[i] only where Src[i] is above 0. Those compare ordered:\n'
  'a NaN raises invalid where unmasked. The _2 forms read Count as unsigned;\n'
  '0 or a value of 2^31 or more does nothing.'),
 ('Log10_S_1_PAS',
  63,
  'void',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Base-10 logarithm. Guarded: +0, -0 and NaN stay as they are, a negative\n'
  'element becomes NaN. The _PAS/_Pas forms replace only elements above 0; the\n'
  '_2 forms write Dest[i] only where Src[i] is above 0. Those compare ordered:\n'
  'a NaN raises invalid where unmasked. The _2 forms read Count as unsigned;\n'
  '0 or a value of 2^31 or more does nothing.'),
 ('Log10_D_1_Pas',
  60,
  'void',
  (('double*', 'Vector'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Base-10 logarithm. Guarded: +0, -0 and NaN stay as they are, a negative\n'
  'element becomes NaN. The _PAS/_Pas forms replace only elements above 0; the\n'
  '_2 forms write Dest[i] only where Src[i] is above 0. Those compare ordered:\n'
  'a NaN raises invalid where unmasked. The _2 forms read Count as unsigned;\n'
  '0 or a value of 2^31 or more does nothing.'),
 ('Log10_S_2',
  62,
  'void',
  (('float*', 'Src'), ('float*', 'Dest'), ('uint32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Base-10 logarithm. Guarded: +0, -0 and NaN stay as they are, a negative\n'
  'element becomes NaN. The _PAS/_Pas forms replace only elements above 0; the\n'
  '_2 forms write Dest[i] only where Src[i] is above 0. Those compare ordered:\n'
  'a NaN raises invalid where unmasked. The _2 forms read Count as unsigned;\n'
  '0 or a value of 2^31 or more does nothing.'),
 ('Log10_D_2',
  59,
  'void',
  (('double*', 'Src'), ('double*', 'Dest'), ('uint32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Base-10 logarithm. Guarded: +0, -0 and NaN stay as they are, a negative\n'
  'element becomes NaN. The _PAS/_Pas forms replace only elements above 0; the\n'
  '_2 forms write Dest[i] only where Src[i] is above 0. Those compare ordered:\n'
  'a NaN raises invalid where unmasked. The _2 forms read Count as unsigned;\n'
  '0 or a value of 2^31 or more does nothing.'),
 ('SIN_S_1',
  58,
  'void',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Guarded. Sine and cosine of the x87 unit, in radians. An argument of\n'
  'magnitude 2^63 or more is out of range: SIN_S_1 and COS_S_1 leave it,\n'
  'SinCos_S_1 stores it in CosineOut[i] and NaN in Vector[i]. SinCos_S_1 stores\n'
  'the cosine first, so with CosineOut equal to Vector the sine remains.'),
 ('COS_S_1',
  57,
  'void',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Guarded. Sine and cosine of the x87 unit, in radians. An argument of\n'
  'magnitude 2^63 or more is out of range: SIN_S_1 and COS_S_1 leave it,\n'
  'SinCos_S_1 stores it in CosineOut[i] and NaN in Vector[i]. SinCos_S_1 stores\n'
  'the cosine first, so with CosineOut equal to Vector the sine remains.'),
 ('SinCos_S_1',
  56,
  'void',
  (('float*', 'Vector'), ('float*', 'CosineOut'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Guarded. Sine and cosine of the x87 unit, in radians. An argument of\n'
  'magnitude 2^63 or more is out of range: SIN_S_1 and COS_S_1 leave it,\n'
  'SinCos_S_1 stores it in CosineOut[i] and NaN in Vector[i]. SinCos_S_1 stores\n'
  'the cosine first, so with CosineOut equal to Vector the sine remains.'),
 ('Sqrt_S_1',
  72,
  'void',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Square root (sqrt(-0) is -0; a negative element raises invalid where unmasked) and square.'),
 ('Sqrt_D_1',
  70,
  'void',
  (('double*', 'Vector'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Square root (sqrt(-0) is -0; a negative element raises invalid where unmasked) and square.'),
 ('Sqrt_S_2',
  71,
  'void',
  (('float*', 'Src'), ('float*', 'Dest'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Square root (sqrt(-0) is -0; a negative element raises invalid where unmasked) and square.'),
 ('Sqrt_D_2',
  69,
  'void',
  (('double*', 'Src'), ('double*', 'Dest'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Square root (sqrt(-0) is -0; a negative element raises invalid where unmasked) and square.'),
 ('Sqr_S_1',
  68,
  'void',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Square root (sqrt(-0) is -0; a negative element raises invalid where unmasked) and square.'),
 ('Sqr_D_1',
  66,
  'void',
  (('double*', 'Vector'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Square root (sqrt(-0) is -0; a negative element raises invalid where unmasked) and square.'),
 ('Sqr_S_2',
  67,
  'void',
  (('float*', 'Src'), ('float*', 'Dest'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Square root (sqrt(-0) is -0; a negative element raises invalid where unmasked) and square.'),
 ('Sqr_D_2',
  65,
  'void',
  (('double*', 'Src'), ('double*', 'Dest'), ('int32_t', 'Count')),
  '_1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and\n'
  'Dest may be Src.\n'
  '\n'
  'Square root (sqrt(-0) is -0; a negative element raises invalid where unmasked) and square.'),
 ('Sum_Int16_1',
  139,
  'int32_t',
  (('int16_t*', 'Vector'), ('int32_t', 'Count')),
  'Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other\n'
  'compiled sums keep a running sum of their result type, rounded after every\n'
  'addition (Sum_Int32_1 adds int32 elements to a float running sum). A count\n'
  'of 0 or less returns 0.'),
 ('Sum_Int32_1',
  138,
  'float',
  (('int32_t*', 'Vector'), ('int32_t', 'Count')),
  'Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other\n'
  'compiled sums keep a running sum of their result type, rounded after every\n'
  'addition (Sum_Int32_1 adds int32 elements to a float running sum). A count\n'
  'of 0 or less returns 0.'),
 ('Sum_S_1_PAS',
  135,
  'float',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  'Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other\n'
  'compiled sums keep a running sum of their result type, rounded after every\n'
  'addition (Sum_Int32_1 adds int32 elements to a float running sum). A count\n'
  'of 0 or less returns 0.'),
 ('Sum_D_1',
  134,
  'double',
  (('double*', 'Vector'), ('int32_t', 'Count')),
  'Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other\n'
  'compiled sums keep a running sum of their result type, rounded after every\n'
  'addition (Sum_Int32_1 adds int32 elements to a float running sum). A count\n'
  'of 0 or less returns 0.'),
 ('Sum_S_1',
  137,
  'float',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  'Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other\n'
  'compiled sums keep a running sum of their result type, rounded after every\n'
  'addition (Sum_Int32_1 adds int32 elements to a float running sum). A count\n'
  'of 0 or less returns 0.\n'
  '\n'
  'Guarded. An extended-precision sum of the elements, their squares or the\n'
  'products A[i] * B[i], rounded once to the result type. With a count of 0 or\n'
  'less they read nothing and return 0.'),
 ('Sum_SD_1',
  136,
  'double',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  'Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other\n'
  'compiled sums keep a running sum of their result type, rounded after every\n'
  'addition (Sum_Int32_1 adds int32 elements to a float running sum). A count\n'
  'of 0 or less returns 0.\n'
  '\n'
  'Guarded. An extended-precision sum of the elements, their squares or the\n'
  'products A[i] * B[i], rounded once to the result type. With a count of 0 or\n'
  'less they read nothing and return 0.'),
 ('SumSqrs_S_1',
  54,
  'double',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  'Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other\n'
  'compiled sums keep a running sum of their result type, rounded after every\n'
  'addition (Sum_Int32_1 adds int32 elements to a float running sum). A count\n'
  'of 0 or less returns 0.\n'
  '\n'
  'Guarded. An extended-precision sum of the elements, their squares or the\n'
  'products A[i] * B[i], rounded once to the result type. With a count of 0 or\n'
  'less they read nothing and return 0.'),
 ('MAC_S_2',
  55,
  'double',
  (('float*', 'A'), ('float*', 'B'), ('int32_t', 'Count')),
  'Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other\n'
  'compiled sums keep a running sum of their result type, rounded after every\n'
  'addition (Sum_Int32_1 adds int32 elements to a float running sum). A count\n'
  'of 0 or less returns 0.\n'
  '\n'
  'Guarded. An extended-precision sum of the elements, their squares or the\n'
  'products A[i] * B[i], rounded once to the result type. With a count of 0 or\n'
  'less they read nothing and return 0.'),
 ('dSumVector',
  132,
  'double',
  (('double*', 'Vector'), ('int32_t', 'First'), ('int32_t', 'Last')),
  'Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other\n'
  'compiled sums keep a running sum of their result type, rounded after every\n'
  'addition (Sum_Int32_1 adds int32 elements to a float running sum). A count\n'
  'of 0 or less returns 0.\n'
  '\n'
  'Range sums over Vector[First .. Last], Last inclusive.\n'
  'dSumVector, iSumVector: Vector[First] plus the elements after it up to Last;\n'
  'Vector[First] is read, and is the result, when Last <= First.\n'
  'sVectorSum: every element of the range into *Sum (0 when Last < First).\n'
  'sSumVector, dSumVector2: every second element from First into *Sum (0 when\n'
  'Last < First, nothing read).\n'
  "dSumVector2a: as dSumVector2 but in extended precision under the caller's\n"
  'control word, rounded once; Vector[First] is added even when Last < First.\n'
  'The functions with a Sum set it to 0 first; the running sum of sVectorSum,\n'
  'sSumVector and dSumVector2 is kept in it.'),
 ('iSumVector',
  133,
  'int32_t',
  (('int32_t*', 'Vector'), ('int32_t', 'First'), ('int32_t', 'Last')),
  'Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other\n'
  'compiled sums keep a running sum of their result type, rounded after every\n'
  'addition (Sum_Int32_1 adds int32 elements to a float running sum). A count\n'
  'of 0 or less returns 0.\n'
  '\n'
  'Range sums over Vector[First .. Last], Last inclusive.\n'
  'dSumVector, iSumVector: Vector[First] plus the elements after it up to Last;\n'
  'Vector[First] is read, and is the result, when Last <= First.\n'
  'sVectorSum: every element of the range into *Sum (0 when Last < First).\n'
  'sSumVector, dSumVector2: every second element from First into *Sum (0 when\n'
  'Last < First, nothing read).\n'
  "dSumVector2a: as dSumVector2 but in extended precision under the caller's\n"
  'control word, rounded once; Vector[First] is added even when Last < First.\n'
  'The functions with a Sum set it to 0 first; the running sum of sVectorSum,\n'
  'sSumVector and dSumVector2 is kept in it.'),
 ('sVectorSum',
  129,
  'void',
  (('float*', 'Vector'), ('int32_t', 'First'), ('int32_t', 'Last'), ('float*', 'Sum')),
  'Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other\n'
  'compiled sums keep a running sum of their result type, rounded after every\n'
  'addition (Sum_Int32_1 adds int32 elements to a float running sum). A count\n'
  'of 0 or less returns 0.\n'
  '\n'
  'Range sums over Vector[First .. Last], Last inclusive.\n'
  'dSumVector, iSumVector: Vector[First] plus the elements after it up to Last;\n'
  'Vector[First] is read, and is the result, when Last <= First.\n'
  'sVectorSum: every element of the range into *Sum (0 when Last < First).\n'
  'sSumVector, dSumVector2: every second element from First into *Sum (0 when\n'
  'Last < First, nothing read).\n'
  "dSumVector2a: as dSumVector2 but in extended precision under the caller's\n"
  'control word, rounded once; Vector[First] is added even when Last < First.\n'
  'The functions with a Sum set it to 0 first; the running sum of sVectorSum,\n'
  'sSumVector and dSumVector2 is kept in it.'),
 ('sSumVector',
  130,
  'void',
  (('float*', 'Vector'), ('int32_t', 'First'), ('int32_t', 'Last'), ('float*', 'Sum')),
  'Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other\n'
  'compiled sums keep a running sum of their result type, rounded after every\n'
  'addition (Sum_Int32_1 adds int32 elements to a float running sum). A count\n'
  'of 0 or less returns 0.\n'
  '\n'
  'Range sums over Vector[First .. Last], Last inclusive.\n'
  'dSumVector, iSumVector: Vector[First] plus the elements after it up to Last;\n'
  'Vector[First] is read, and is the result, when Last <= First.\n'
  'sVectorSum: every element of the range into *Sum (0 when Last < First).\n'
  'sSumVector, dSumVector2: every second element from First into *Sum (0 when\n'
  'Last < First, nothing read).\n'
  "dSumVector2a: as dSumVector2 but in extended precision under the caller's\n"
  'control word, rounded once; Vector[First] is added even when Last < First.\n'
  'The functions with a Sum set it to 0 first; the running sum of sVectorSum,\n'
  'sSumVector and dSumVector2 is kept in it.'),
 ('dSumVector2',
  131,
  'void',
  (('double*', 'Vector'), ('int32_t', 'First'), ('int32_t', 'Last'), ('double*', 'Sum')),
  'Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other\n'
  'compiled sums keep a running sum of their result type, rounded after every\n'
  'addition (Sum_Int32_1 adds int32 elements to a float running sum). A count\n'
  'of 0 or less returns 0.\n'
  '\n'
  'Range sums over Vector[First .. Last], Last inclusive.\n'
  'dSumVector, iSumVector: Vector[First] plus the elements after it up to Last;\n'
  'Vector[First] is read, and is the result, when Last <= First.\n'
  'sVectorSum: every element of the range into *Sum (0 when Last < First).\n'
  'sSumVector, dSumVector2: every second element from First into *Sum (0 when\n'
  'Last < First, nothing read).\n'
  "dSumVector2a: as dSumVector2 but in extended precision under the caller's\n"
  'control word, rounded once; Vector[First] is added even when Last < First.\n'
  'The functions with a Sum set it to 0 first; the running sum of sVectorSum,\n'
  'sSumVector and dSumVector2 is kept in it.'),
 ('dSumVector2a',
  115,
  'void',
  (('double*', 'Vector'), ('int32_t', 'First'), ('int32_t', 'Last'), ('double*', 'Sum')),
  'Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other\n'
  'compiled sums keep a running sum of their result type, rounded after every\n'
  'addition (Sum_Int32_1 adds int32 elements to a float running sum). A count\n'
  'of 0 or less returns 0.\n'
  '\n'
  'Range sums over Vector[First .. Last], Last inclusive.\n'
  'dSumVector, iSumVector: Vector[First] plus the elements after it up to Last;\n'
  'Vector[First] is read, and is the result, when Last <= First.\n'
  'sVectorSum: every element of the range into *Sum (0 when Last < First).\n'
  'sSumVector, dSumVector2: every second element from First into *Sum (0 when\n'
  'Last < First, nothing read).\n'
  "dSumVector2a: as dSumVector2 but in extended precision under the caller's\n"
  'control word, rounded once; Vector[First] is added even when Last < First.\n'
  'The functions with a Sum set it to 0 first; the running sum of sVectorSum,\n'
  'sSumVector and dSumVector2 is kept in it.'),
 ('MaxValue_16',
  167,
  'int16_t',
  (('int16_t*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Largest value, from 0 (+0.0). NaNs are never taken.'),
 ('MaxValue_32',
  166,
  'int32_t',
  (('int32_t*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Largest value, from 0 (+0.0). NaNs are never taken.'),
 ('MaxValue_S',
  165,
  'float',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Largest value, from 0 (+0.0). NaNs are never taken.'),
 ('MaxValue_D',
  164,
  'double',
  (('double*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Largest value, from 0 (+0.0). NaNs are never taken.'),
 ('MaxValueAbs_Int16',
  163,
  'int16_t',
  (('int16_t*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Largest magnitude, from 0 (+0.0). The magnitude of -32768 or -2147483648\n'
  'counts as 32767 or 2147483647. MaxValueAbs_D holds its best as a float\n'
  "rounded under the caller's control word (overflow raised there where\n"
  'unmasked) and compares later magnitudes with that.'),
 ('MaxValueAbs_Int32',
  162,
  'int32_t',
  (('int32_t*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Largest magnitude, from 0 (+0.0). The magnitude of -32768 or -2147483648\n'
  'counts as 32767 or 2147483647. MaxValueAbs_D holds its best as a float\n'
  "rounded under the caller's control word (overflow raised there where\n"
  'unmasked) and compares later magnitudes with that.'),
 ('MaxValueAbs_S',
  161,
  'float',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Largest magnitude, from 0 (+0.0). The magnitude of -32768 or -2147483648\n'
  'counts as 32767 or 2147483647. MaxValueAbs_D holds its best as a float\n'
  "rounded under the caller's control word (overflow raised there where\n"
  'unmasked) and compares later magnitudes with that.'),
 ('MaxValueAbs_D',
  160,
  'float',
  (('double*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Largest magnitude, from 0 (+0.0). The magnitude of -32768 or -2147483648\n'
  'counts as 32767 or 2147483647. MaxValueAbs_D holds its best as a float\n'
  "rounded under the caller's control word (overflow raised there where\n"
  'unmasked) and compares later magnitudes with that.'),
 ('MaxIndex_16',
  159,
  'int32_t',
  (('int16_t*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Index of the first largest value, from -32767, -2147483648 or the smallest\n'
  'positive float at index 0: 0 when no element exceeds that.'),
 ('MaxIndex_32',
  158,
  'int32_t',
  (('int32_t*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Index of the first largest value, from -32767, -2147483648 or the smallest\n'
  'positive float at index 0: 0 when no element exceeds that.'),
 ('MaxIndex_S',
  157,
  'int32_t',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Index of the first largest value, from -32767, -2147483648 or the smallest\n'
  'positive float at index 0: 0 when no element exceeds that.'),
 ('MaxIndex_D',
  156,
  'int32_t',
  (('double*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Index of the first largest value, from -32767, -2147483648 or the smallest\n'
  'positive float at index 0: 0 when no element exceeds that.'),
 ('MinValueAbs_Int16',
  155,
  'float',
  (('int16_t*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Smallest magnitude as a float, from 32767, 2147483647, 3.4e38 or 1.7e308;\n'
  "converted to float by a store under the caller's control word. A NaN\n"
  'element becomes the best and the next magnitude replaces it. The magnitude\n'
  'of -32768 or -2147483648 counts as 32767 or 2147483647 (never below the\n'
  'start). MinValueAbs_D overflows converting a best beyond the float range,\n'
  'including the start when Count <= 0: +infinity where masked, raised where\n'
  'unmasked.'),
 ('MinValueAbs_Int32',
  154,
  'float',
  (('int32_t*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Smallest magnitude as a float, from 32767, 2147483647, 3.4e38 or 1.7e308;\n'
  "converted to float by a store under the caller's control word. A NaN\n"
  'element becomes the best and the next magnitude replaces it. The magnitude\n'
  'of -32768 or -2147483648 counts as 32767 or 2147483647 (never below the\n'
  'start). MinValueAbs_D overflows converting a best beyond the float range,\n'
  'including the start when Count <= 0: +infinity where masked, raised where\n'
  'unmasked.'),
 ('MinValueAbs_S',
  153,
  'float',
  (('float*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Smallest magnitude as a float, from 32767, 2147483647, 3.4e38 or 1.7e308;\n'
  "converted to float by a store under the caller's control word. A NaN\n"
  'element becomes the best and the next magnitude replaces it. The magnitude\n'
  'of -32768 or -2147483648 counts as 32767 or 2147483647 (never below the\n'
  'start). MinValueAbs_D overflows converting a best beyond the float range,\n'
  'including the start when Count <= 0: +infinity where masked, raised where\n'
  'unmasked.'),
 ('MinValueAbs_D',
  152,
  'float',
  (('double*', 'Vector'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Smallest magnitude as a float, from 32767, 2147483647, 3.4e38 or 1.7e308;\n'
  "converted to float by a store under the caller's control word. A NaN\n"
  'element becomes the best and the next magnitude replaces it. The magnitude\n'
  'of -32768 or -2147483648 counts as 32767 or 2147483647 (never below the\n'
  'start). MinValueAbs_D overflows converting a best beyond the float range,\n'
  'including the start when Count <= 0: +infinity where masked, raised where\n'
  'unmasked.'),
 ('LowThresh_Int16_1',
  151,
  'void',
  (('int16_t*', 'Vector'),
   ('int16_t', 'Threshold'),
   ('int16_t', 'Replacement'),
   ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Thresholds, in place. Elements strictly below (LowThresh) or above\n'
  '(HiThresh) Threshold become Replacement, copied bit for bit; by the\n'
  'comparison rule LowThresh replaces NaN elements (all of them when Threshold\n'
  'is NaN) and HiThresh keeps them.'),
 ('LowThresh_Int32_1',
  150,
  'void',
  (('int32_t*', 'Vector'),
   ('int32_t', 'Threshold'),
   ('int32_t', 'Replacement'),
   ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Thresholds, in place. Elements strictly below (LowThresh) or above\n'
  '(HiThresh) Threshold become Replacement, copied bit for bit; by the\n'
  'comparison rule LowThresh replaces NaN elements (all of them when Threshold\n'
  'is NaN) and HiThresh keeps them.'),
 ('LowThresh_S_1',
  149,
  'void',
  (('float*', 'Vector'), ('float', 'Threshold'), ('float', 'Replacement'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Thresholds, in place. Elements strictly below (LowThresh) or above\n'
  '(HiThresh) Threshold become Replacement, copied bit for bit; by the\n'
  'comparison rule LowThresh replaces NaN elements (all of them when Threshold\n'
  'is NaN) and HiThresh keeps them.'),
 ('LowThresh_D_1',
  148,
  'void',
  (('double*', 'Vector'),
   ('double', 'Threshold'),
   ('double', 'Replacement'),
   ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Thresholds, in place. Elements strictly below (LowThresh) or above\n'
  '(HiThresh) Threshold become Replacement, copied bit for bit; by the\n'
  'comparison rule LowThresh replaces NaN elements (all of them when Threshold\n'
  'is NaN) and HiThresh keeps them.'),
 ('LowThreshFract_Int16_1',
  147,
  'void',
  (('int16_t*', 'Vector'), ('int16_t', 'Threshold'), ('float', 'Fraction'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Elements strictly below Threshold (NaNs too) become Fraction * x, in\n'
  "extended precision under the caller's control word: rounded to the float\n"
  'type, or for integers truncated toward zero to 64 bits, of which the low 16\n'
  'or 32 bits are stored (a large Fraction wraps; a NaN or out-of-range product\n'
  'is an invalid operation and stores 0 where masked).'),
 ('LowThreshFract_Int32_1',
  146,
  'void',
  (('int32_t*', 'Vector'), ('int32_t', 'Threshold'), ('float', 'Fraction'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Elements strictly below Threshold (NaNs too) become Fraction * x, in\n'
  "extended precision under the caller's control word: rounded to the float\n"
  'type, or for integers truncated toward zero to 64 bits, of which the low 16\n'
  'or 32 bits are stored (a large Fraction wraps; a NaN or out-of-range product\n'
  'is an invalid operation and stores 0 where masked).'),
 ('LowThreshFract_S_1',
  145,
  'void',
  (('float*', 'Vector'), ('float', 'Threshold'), ('float', 'Fraction'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Elements strictly below Threshold (NaNs too) become Fraction * x, in\n'
  "extended precision under the caller's control word: rounded to the float\n"
  'type, or for integers truncated toward zero to 64 bits, of which the low 16\n'
  'or 32 bits are stored (a large Fraction wraps; a NaN or out-of-range product\n'
  'is an invalid operation and stores 0 where masked).'),
 ('LowThreshFract_D_1',
  144,
  'void',
  (('double*', 'Vector'), ('double', 'Threshold'), ('double', 'Fraction'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Elements strictly below Threshold (NaNs too) become Fraction * x, in\n'
  "extended precision under the caller's control word: rounded to the float\n"
  'type, or for integers truncated toward zero to 64 bits, of which the low 16\n'
  'or 32 bits are stored (a large Fraction wraps; a NaN or out-of-range product\n'
  'is an invalid operation and stores 0 where masked).'),
 ('HiThresh_Int16_1',
  143,
  'void',
  (('int16_t*', 'Vector'),
   ('int16_t', 'Threshold'),
   ('int16_t', 'Replacement'),
   ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Elements strictly below Threshold (NaNs too) become Fraction * x, in\n'
  "extended precision under the caller's control word: rounded to the float\n"
  'type, or for integers truncated toward zero to 64 bits, of which the low 16\n'
  'or 32 bits are stored (a large Fraction wraps; a NaN or out-of-range product\n'
  'is an invalid operation and stores 0 where masked).'),
 ('HiThresh_Int32_1',
  142,
  'void',
  (('int32_t*', 'Vector'),
   ('int32_t', 'Threshold'),
   ('int32_t', 'Replacement'),
   ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Elements strictly below Threshold (NaNs too) become Fraction * x, in\n'
  "extended precision under the caller's control word: rounded to the float\n"
  'type, or for integers truncated toward zero to 64 bits, of which the low 16\n'
  'or 32 bits are stored (a large Fraction wraps; a NaN or out-of-range product\n'
  'is an invalid operation and stores 0 where masked).'),
 ('HiThresh_S_1',
  141,
  'void',
  (('float*', 'Vector'), ('float', 'Threshold'), ('float', 'Replacement'), ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Elements strictly below Threshold (NaNs too) become Fraction * x, in\n'
  "extended precision under the caller's control word: rounded to the float\n"
  'type, or for integers truncated toward zero to 64 bits, of which the low 16\n'
  'or 32 bits are stored (a large Fraction wraps; a NaN or out-of-range product\n'
  'is an invalid operation and stores 0 where masked).'),
 ('HiThresh_D_1',
  140,
  'void',
  (('double*', 'Vector'),
   ('double', 'Threshold'),
   ('double', 'Replacement'),
   ('int32_t', 'Count')),
  'Searches. Each starts from a fixed best value and takes an element only when\n'
  'it beats the best so far strictly, so an empty vector (Count <= 0) gives the\n'
  'starting value and of equal elements the first one is taken. Floats compare\n'
  'on the x87 unit, ordered: a NaN is never greater and always less, and any\n'
  'comparison with a NaN is an invalid operation (raised where unmasked).\n'
  '\n'
  'Elements strictly below Threshold (NaNs too) become Fraction * x, in\n'
  "extended precision under the caller's control word: rounded to the float\n"
  'type, or for integers truncated toward zero to 64 bits, of which the low 16\n'
  'or 32 bits are stored (a large Fraction wraps; a NaN or out-of-range product\n'
  'is an invalid operation and stores 0 where masked).'),
 ('ShiftVectorRight_Int16_1',
  189,
  'void',
  (('int16_t*', 'Vec'), ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Vec[k + 1] := Vec[k] for k = Count - 1 down to 0: Vec holds Count + 1\n'
  'elements, and Vec[0] keeps its value.'),
 ('ShiftVectorRight_Int32_1',
  188,
  'void',
  (('int32_t*', 'Vec'), ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Vec[k + 1] := Vec[k] for k = Count - 1 down to 0: Vec holds Count + 1\n'
  'elements, and Vec[0] keeps its value.'),
 ('ShiftVectorRight_S_1',
  187,
  'void',
  (('float*', 'Vec'), ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Vec[k + 1] := Vec[k] for k = Count - 1 down to 0: Vec holds Count + 1\n'
  'elements, and Vec[0] keeps its value.'),
 ('ShiftVectorRight_D_1',
  184,
  'void',
  (('double*', 'Vec'), ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Vec[k + 1] := Vec[k] for k = Count - 1 down to 0: Vec holds Count + 1\n'
  'elements, and Vec[0] keeps its value.'),
 ('ShiftRight_S_1',
  186,
  'void',
  (('float*', 'Vec'), ('int32_t', 'Shift'), ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Vec[i] := Vec[i - Shift] for i = Count - 1 down to Shift; Vec[0] ...\n'
  'Vec[Shift - 1] keep their values. Nothing happens when Shift >= Count or\n'
  'Shift < 0.'),
 ('ShiftRight_S_1_FPU',
  185,
  'void',
  (('float*', 'Vec'), ('int32_t', 'Shift'), ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Guarded. The same result as ShiftRight_S_1, moved in blocks of 16; Count -\n'
  'Shift must be a positive multiple of 16 and Shift >= 0, otherwise nothing is\n'
  'touched.'),
 ('Copy_16',
  127,
  'void',
  (('int16_t*', 'Src'), ('int16_t*', 'Dest'), ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Copies Count bytes (not elements): an odd Count copies the low byte of the\n'
  'last element.'),
 ('Copy_S',
  128,
  'void',
  (('float*', 'Src'), ('float*', 'Dest'), ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Block forms: Copy_S and Zero_S_1 handle the first 16 * floor(Count / 16)\n'
  'elements and leave the remainder alone (below 16 they touch no memory).\n'
  'They are not guarded: they leave the control word alone and clear the x87\n'
  'exception flags on entry and before they return. The _2 forms do the same\n'
  'for A and then for B.'),
 ('Copy_S_2',
  125,
  'void',
  (('float*', 'SrcA'),
   ('float*', 'SrcB'),
   ('float*', 'DestA'),
   ('float*', 'DestB'),
   ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Block forms: Copy_S and Zero_S_1 handle the first 16 * floor(Count / 16)\n'
  'elements and leave the remainder alone (below 16 they touch no memory).\n'
  'They are not guarded: they leave the control word alone and clear the x87\n'
  'exception flags on entry and before they return. The _2 forms do the same\n'
  'for A and then for B.'),
 ('CopyRev_S',
  126,
  'void',
  (('float*', 'Src'), ('float*', 'Dest'), ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Dest[i] := the element at Src - i: Src is the address of the last source\n'
  'element, read backwards.'),
 ('Zero_16_2',
  124,
  'void',
  (('int16_t*', 'DestA'), ('int16_t*', 'DestB'), ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Zeros are all-zero patterns (+0.0 for floats).'),
 ('Zero_S_1',
  123,
  'void',
  (('float*', 'Dest'), ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Zeros are all-zero patterns (+0.0 for floats).'),
 ('Zero_S_2',
  122,
  'void',
  (('float*', 'DestA'), ('float*', 'DestB'), ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Zeros are all-zero patterns (+0.0 for floats).'),
 ('Zero_D_2',
  121,
  'void',
  (('double*', 'DestA'), ('double*', 'DestB'), ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Zeros are all-zero patterns (+0.0 for floats).'),
 ('SetMemory_Int16',
  120,
  'void',
  (('int16_t*', 'Dest'), ('int32_t', 'Count'), ('int32_t', 'Value')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Every element := Value, bit for bit; note the count comes before the value.\n'
  'SetMemory_Int16 stores the low 16 bits of Value.'),
 ('SetMemory_Int32',
  119,
  'void',
  (('int32_t*', 'Dest'), ('int32_t', 'Count'), ('int32_t', 'Value')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Every element := Value, bit for bit; note the count comes before the value.\n'
  'SetMemory_Int16 stores the low 16 bits of Value.'),
 ('SetMemory_S',
  118,
  'void',
  (('float*', 'Dest'), ('int32_t', 'Count'), ('float', 'Value')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Every element := Value, bit for bit; note the count comes before the value.\n'
  'SetMemory_Int16 stores the low 16 bits of Value.'),
 ('SetMemory_D',
  117,
  'void',
  (('double*', 'Dest'), ('int32_t', 'Count'), ('double', 'Value')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'Every element := Value, bit for bit; note the count comes before the value.\n'
  'SetMemory_Int16 stores the low 16 bits of Value.'),
 ('VectorRamp_S_1',
  116,
  'void',
  (('float', 'Start'), ('float', 'Stop'), ('float*', 'Dest'), ('int32_t', 'Count')),
  'Elements are moved and stored as bit patterns, unchanged: NaN payloads,\n'
  'signalling NaNs and -0.0 included. Sources and destinations of a copy must\n'
  'not overlap.\n'
  '\n'
  'A ramp from Start towards Stop: Step := (Stop - Start) / Count in extended\n'
  'precision, rounded to float; Dest[0] := Start, bit for bit; then Dest[i] :=\n'
  'Dest[i - 1] + Step, rounded to float when stored, so rounding errors\n'
  'accumulate. The division is by Count: Stop itself is one step past the\n'
  'last element. Count < 1 computes and writes nothing.'),
 ('DeInterlace_16_2',
  175,
  'void',
  (('int16_t*', 'Src'), ('int16_t*', 'DestA'), ('int16_t*', 'DestB'), ('int32_t', 'Count')),
  'Interleaved vectors hold pairs: element 2i is the first channel (A) of pair\n'
  'i, element 2i + 1 the second (B). Values move unchanged; sources and\n'
  'destinations must not overlap. Count is in pairs, except for\n'
  'DeInterlace_S_2.'),
 ('DeInterlace_32_2',
  174,
  'void',
  (('int32_t*', 'Src'), ('int32_t*', 'DestA'), ('int32_t*', 'DestB'), ('int32_t', 'Count')),
  'Interleaved vectors hold pairs: element 2i is the first channel (A) of pair\n'
  'i, element 2i + 1 the second (B). Values move unchanged; sources and\n'
  'destinations must not overlap. Count is in pairs, except for\n'
  'DeInterlace_S_2.'),
 ('DeInterlace_D_2',
  172,
  'void',
  (('double*', 'Src'), ('double*', 'DestA'), ('double*', 'DestB'), ('int32_t', 'Count')),
  'Interleaved vectors hold pairs: element 2i is the first channel (A) of pair\n'
  'i, element 2i + 1 the second (B). Values move unchanged; sources and\n'
  'destinations must not overlap. Count is in pairs, except for\n'
  'DeInterlace_S_2.'),
 ('Interlace_16_2',
  171,
  'void',
  (('int16_t*', 'SrcA'), ('int16_t*', 'SrcB'), ('int16_t*', 'Dest'), ('int32_t', 'Count')),
  'Interleaved vectors hold pairs: element 2i is the first channel (A) of pair\n'
  'i, element 2i + 1 the second (B). Values move unchanged; sources and\n'
  'destinations must not overlap. Count is in pairs, except for\n'
  'DeInterlace_S_2.'),
 ('Interlace_32_2',
  170,
  'void',
  (('int32_t*', 'SrcA'), ('int32_t*', 'SrcB'), ('int32_t*', 'Dest'), ('int32_t', 'Count')),
  'Interleaved vectors hold pairs: element 2i is the first channel (A) of pair\n'
  'i, element 2i + 1 the second (B). Values move unchanged; sources and\n'
  'destinations must not overlap. Count is in pairs, except for\n'
  'DeInterlace_S_2.'),
 ('Interlace_D_2',
  168,
  'void',
  (('double*', 'SrcA'), ('double*', 'SrcB'), ('double*', 'Dest'), ('int32_t', 'Count')),
  'Interleaved vectors hold pairs: element 2i is the first channel (A) of pair\n'
  'i, element 2i + 1 the second (B). Values move unchanged; sources and\n'
  'destinations must not overlap. Count is in pairs, except for\n'
  'DeInterlace_S_2.'),
 ('DeInterlace_S_2',
  173,
  'void',
  (('float*', 'Src'), ('float*', 'DestA'), ('float*', 'DestB'), ('int32_t', 'Count')),
  'Interleaved vectors hold pairs: element 2i is the first channel (A) of pair\n'
  'i, element 2i + 1 the second (B). Values move unchanged; sources and\n'
  'destinations must not overlap. Count is in pairs, except for\n'
  'DeInterlace_S_2.\n'
  '\n'
  'Guarded, in blocks of eight through the x87 registers: a signalling NaN\n'
  'arrives as its quiet NaN, every other value unchanged, and a remainder is\n'
  'left alone. DeInterlace_S_2 counts the values of Src (twice the pairs) and\n'
  'handles 8 * floor(Count / 8) of them; Interlace_S_2 counts pairs and joins\n'
  '8 * floor(Count / 8) of them. Below 8 they touch no memory.'),
 ('Interlace_S_2',
  169,
  'void',
  (('float*', 'SrcA'), ('float*', 'SrcB'), ('float*', 'Dest'), ('int32_t', 'Count')),
  'Interleaved vectors hold pairs: element 2i is the first channel (A) of pair\n'
  'i, element 2i + 1 the second (B). Values move unchanged; sources and\n'
  'destinations must not overlap. Count is in pairs, except for\n'
  'DeInterlace_S_2.\n'
  '\n'
  'Guarded, in blocks of eight through the x87 registers: a signalling NaN\n'
  'arrives as its quiet NaN, every other value unchanged, and a remainder is\n'
  'left alone. DeInterlace_S_2 counts the values of Src (twice the pairs) and\n'
  'handles 8 * floor(Count / 8) of them; Interlace_S_2 counts pairs and joins\n'
  '8 * floor(Count / 8) of them. Below 8 they touch no memory.'),
 ('SplitVector',
  114,
  'void',
  (('int16_t*', 'Src'), ('double*', 'DestA'), ('double*', 'DestB'), ('int32_t', 'Count')),
  'Interleaved vectors hold pairs: element 2i is the first channel (A) of pair\n'
  'i, element 2i + 1 the second (B). Values move unchanged; sources and\n'
  'destinations must not overlap. Count is in pairs, except for\n'
  'DeInterlace_S_2.\n'
  '\n'
  'Split and merge: Src or Dest is interleaved int16 pairs (element 2i the\n'
  'first channel, 2i + 1 the second), Count counts pairs. Stereo selects two\n'
  'channels only when it is exactly 1. The destinations must not overlap the\n'
  'sources.\n'
  '\n'
  'DestA[i] := Src[2i], DestB[i] := Src[2i + 1], converted exactly.'),
 ('sSplitVector',
  113,
  'void',
  (('int16_t*', 'Src'), ('float*', 'DestA'), ('float*', 'DestB'), ('int32_t', 'Count')),
  'Interleaved vectors hold pairs: element 2i is the first channel (A) of pair\n'
  'i, element 2i + 1 the second (B). Values move unchanged; sources and\n'
  'destinations must not overlap. Count is in pairs, except for\n'
  'DeInterlace_S_2.\n'
  '\n'
  'Split and merge: Src or Dest is interleaved int16 pairs (element 2i the\n'
  'first channel, 2i + 1 the second), Count counts pairs. Stereo selects two\n'
  'channels only when it is exactly 1. The destinations must not overlap the\n'
  'sources.\n'
  '\n'
  'DestA[i] := Src[2i], DestB[i] := Src[2i + 1], converted exactly.'),
 ('wSplitVector',
  112,
  'void',
  (('int16_t*', 'Src'),
   ('int16_t*', 'DestA'),
   ('int16_t*', 'DestB'),
   ('int32_t', 'Count'),
   ('int32_t', 'Stereo')),
  'Interleaved vectors hold pairs: element 2i is the first channel (A) of pair\n'
  'i, element 2i + 1 the second (B). Values move unchanged; sources and\n'
  'destinations must not overlap. Count is in pairs, except for\n'
  'DeInterlace_S_2.\n'
  '\n'
  'One channel: only DestA is written; Src is still read as pairs.'),
 ('i32SplitVector',
  111,
  'void',
  (('int16_t*', 'Src'), ('int32_t*', 'DestA'), ('int32_t*', 'DestB'), ('int32_t', 'Count')),
  'Interleaved vectors hold pairs: element 2i is the first channel (A) of pair\n'
  'i, element 2i + 1 the second (B). Values move unchanged; sources and\n'
  'destinations must not overlap. Count is in pairs, except for\n'
  'DeInterlace_S_2.\n'
  '\n'
  'One channel: only DestA is written; Src is still read as pairs.'),
 ('MergeVector',
  107,
  'void',
  (('int16_t*', 'SrcA'),
   ('int16_t*', 'SrcB'),
   ('int16_t*', 'Dest'),
   ('int32_t', 'Count'),
   ('int32_t', 'Stereo')),
  'Interleaved vectors hold pairs: element 2i is the first channel (A) of pair\n'
  'i, element 2i + 1 the second (B). Values move unchanged; sources and\n'
  'destinations must not overlap. Count is in pairs, except for\n'
  'DeInterlace_S_2.\n'
  '\n'
  'Dest[2i] := SrcA[i], Dest[2i + 1] := SrcB[i]. One channel: both from SrcA.'),
 ('sMergeVector',
  106,
  'void',
  (('float*', 'SrcA'),
   ('float*', 'SrcB'),
   ('int16_t*', 'Dest'),
   ('int32_t', 'Count'),
   ('int32_t', 'Stereo')),
  'Interleaved vectors hold pairs: element 2i is the first channel (A) of pair\n'
  'i, element 2i + 1 the second (B). Values move unchanged; sources and\n'
  'destinations must not overlap. Count is in pairs, except for\n'
  'DeInterlace_S_2.\n'
  '\n'
  'Each float truncated toward zero to a 64-bit integer, of which the low 16\n'
  'bits are stored (it wraps, no clipping); a NaN, an infinity or a magnitude\n'
  'of 2^63 or more is an invalid operation, storing 0 where masked. One\n'
  'channel: only Dest[2i] is written, from SrcA.'),
 ('Int16ToFloat_S_2',
  49,
  'void',
  (('int16_t*', 'Src'), ('float*', 'Dest'), ('int32_t', 'Count')),
  'Dest[i] := Src[i] converted, for i < Count; Src and Dest must not overlap.\n'
  'Values the destination cannot hold are replaced by sign, whatever the\n'
  'exception masks: 32767 / -32767 for int16 (-32768 itself is kept),\n'
  '2147483647 / -2147483648 for int32, the float 3.4e38 (0x7F7FC99E) / -3.4e38\n'
  "for float32. Rounding to nearest (ties to even) ignores the caller's\n"
  'rounding control.\n'
  '\n'
  'Exact.'),
 ('Int16ToDouble_D_2',
  48,
  'void',
  (('int16_t*', 'Src'), ('double*', 'Dest'), ('int32_t', 'Count')),
  'Dest[i] := Src[i] converted, for i < Count; Src and Dest must not overlap.\n'
  'Values the destination cannot hold are replaced by sign, whatever the\n'
  'exception masks: 32767 / -32767 for int16 (-32768 itself is kept),\n'
  '2147483647 / -2147483648 for int32, the float 3.4e38 (0x7F7FC99E) / -3.4e38\n'
  "for float32. Rounding to nearest (ties to even) ignores the caller's\n"
  'rounding control.\n'
  '\n'
  'Exact.'),
 ('Int32ToDouble_D_2',
  46,
  'void',
  (('int32_t*', 'Src'), ('double*', 'Dest'), ('int32_t', 'Count')),
  'Dest[i] := Src[i] converted, for i < Count; Src and Dest must not overlap.\n'
  'Values the destination cannot hold are replaced by sign, whatever the\n'
  'exception masks: 32767 / -32767 for int16 (-32768 itself is kept),\n'
  '2147483647 / -2147483648 for int32, the float 3.4e38 (0x7F7FC99E) / -3.4e38\n'
  "for float32. Rounding to nearest (ties to even) ignores the caller's\n"
  'rounding control.\n'
  '\n'
  'Exact.'),
 ('Int32ToFloat_S_2',
  47,
  'void',
  (('int32_t*', 'Src'), ('float*', 'Dest'), ('int32_t', 'Count')),
  'Dest[i] := Src[i] converted, for i < Count; Src and Dest must not overlap.\n'
  'Values the destination cannot hold are replaced by sign, whatever the\n'
  'exception masks: 32767 / -32767 for int16 (-32768 itself is kept),\n'
  '2147483647 / -2147483648 for int32, the float 3.4e38 (0x7F7FC99E) / -3.4e38\n'
  "for float32. Rounding to nearest (ties to even) ignores the caller's\n"
  'rounding control.\n'
  '\n'
  'Rounded to nearest.'),
 ('FloatToInt16_S_2',
  45,
  'void',
  (('float*', 'Src'), ('int16_t*', 'Dest'), ('int32_t', 'Count')),
  'Dest[i] := Src[i] converted, for i < Count; Src and Dest must not overlap.\n'
  'Values the destination cannot hold are replaced by sign, whatever the\n'
  'exception masks: 32767 / -32767 for int16 (-32768 itself is kept),\n'
  '2147483647 / -2147483648 for int32, the float 3.4e38 (0x7F7FC99E) / -3.4e38\n'
  "for float32. Rounding to nearest (ties to even) ignores the caller's\n"
  'rounding control.\n'
  '\n'
  'Truncated toward zero, replaced outside the range. A NaN is an invalid\n'
  'operation; where masked it stores 0.'),
 ('FloatToInt32_S_2',
  44,
  'void',
  (('float*', 'Src'), ('int32_t*', 'Dest'), ('int32_t', 'Count')),
  'Dest[i] := Src[i] converted, for i < Count; Src and Dest must not overlap.\n'
  'Values the destination cannot hold are replaced by sign, whatever the\n'
  'exception masks: 32767 / -32767 for int16 (-32768 itself is kept),\n'
  '2147483647 / -2147483648 for int32, the float 3.4e38 (0x7F7FC99E) / -3.4e38\n'
  "for float32. Rounding to nearest (ties to even) ignores the caller's\n"
  'rounding control.\n'
  '\n'
  'Truncated toward zero, replaced outside the range. A NaN is an invalid\n'
  'operation; where masked it stores 0.'),
 ('SingleToDouble_D_2',
  43,
  'void',
  (('float*', 'Src'), ('double*', 'Dest'), ('int32_t', 'Count')),
  'Dest[i] := Src[i] converted, for i < Count; Src and Dest must not overlap.\n'
  'Values the destination cannot hold are replaced by sign, whatever the\n'
  'exception masks: 32767 / -32767 for int16 (-32768 itself is kept),\n'
  '2147483647 / -2147483648 for int32, the float 3.4e38 (0x7F7FC99E) / -3.4e38\n'
  "for float32. Rounding to nearest (ties to even) ignores the caller's\n"
  'rounding control.\n'
  '\n'
  'Exact; a signalling NaN is an invalid operation and arrives quiet.'),
 ('DoubleToInt16_D_2',
  42,
  'void',
  (('double*', 'Src'), ('int16_t*', 'Dest'), ('int32_t', 'Count')),
  'Dest[i] := Src[i] converted, for i < Count; Src and Dest must not overlap.\n'
  'Values the destination cannot hold are replaced by sign, whatever the\n'
  'exception masks: 32767 / -32767 for int16 (-32768 itself is kept),\n'
  '2147483647 / -2147483648 for int32, the float 3.4e38 (0x7F7FC99E) / -3.4e38\n'
  "for float32. Rounding to nearest (ties to even) ignores the caller's\n"
  'rounding control.\n'
  '\n'
  'Rounded to nearest, replaced outside the range. A NaN is an invalid\n'
  'operation; where masked it stores the negative replacement.'),
 ('DoubleToInt32_D_2',
  41,
  'void',
  (('double*', 'Src'), ('int32_t*', 'Dest'), ('int32_t', 'Count')),
  'Dest[i] := Src[i] converted, for i < Count; Src and Dest must not overlap.\n'
  'Values the destination cannot hold are replaced by sign, whatever the\n'
  'exception masks: 32767 / -32767 for int16 (-32768 itself is kept),\n'
  '2147483647 / -2147483648 for int32, the float 3.4e38 (0x7F7FC99E) / -3.4e38\n'
  "for float32. Rounding to nearest (ties to even) ignores the caller's\n"
  'rounding control.\n'
  '\n'
  'Rounded to nearest, replaced outside the range. A NaN is an invalid\n'
  'operation; where masked it stores the negative replacement.'),
 ('DoubleToSingle_D_2',
  40,
  'void',
  (('double*', 'Src'), ('float*', 'Dest'), ('int32_t', 'Count')),
  'Dest[i] := Src[i] converted, for i < Count; Src and Dest must not overlap.\n'
  'Values the destination cannot hold are replaced by sign, whatever the\n'
  'exception masks: 32767 / -32767 for int16 (-32768 itself is kept),\n'
  '2147483647 / -2147483648 for int32, the float 3.4e38 (0x7F7FC99E) / -3.4e38\n'
  "for float32. Rounding to nearest (ties to even) ignores the caller's\n"
  'rounding control.\n'
  '\n'
  'Rounded to nearest; finite values of magnitude 2^128 - 2^103 or more are\n'
  'replaced, infinities and NaNs stay (a signalling NaN as for\n'
  'SingleToDouble_D_2).'),
 ('MakeReverseBitsLUT',
  192,
  'void',
  (('int32_t*', 'BitReverseLUT'), ('int32_t', 'Bits')),
  'Tables for FFT_S_2 and FFT_D_2 of N = 2^L points: MakeReverseBitsLUT with\n'
  'Bits = L and MakeSinCosLUT_S or _D with Count = L, built once per length.\n'
  '\n'
  'BitReverseLUT[i] := i with its lowest Bits bits reversed, for i = 0 ...\n'
  '2^Bits - 1. Bits <= 0 writes the single entry 0; Bits > 30 writes nothing.'),
 ('MakeSinCosLUT_S',
  191,
  'void',
  (('float*', 'NegSinLUT'), ('float*', 'CosLUT'), ('int32_t', 'Count')),
  'Tables for FFT_S_2 and FFT_D_2 of N = 2^L points: MakeReverseBitsLUT with\n'
  'Bits = L and MakeSinCosLUT_S or _D with Count = L, built once per length.\n'
  '\n'
  'For s = 1 ... Count: CosLUT[s] := cos(2 pi / 2^s), NegSinLUT[s] :=\n'
  "-sin(2 pi / 2^s), from the x87 unit's cosine and sine of pi / 2^(s-1) with\n"
  'pi cut to 64 bits. Entry 0 is not written, so each table needs Count + 1\n'
  'elements. Where the exact value is 0 a residue below 1e-15 is stored.\n'
  'Note the order: the sine table comes first here, second in the transforms.'),
 ('MakeSinCosLUT_D',
  190,
  'void',
  (('double*', 'NegSinLUT'), ('double*', 'CosLUT'), ('int32_t', 'Count')),
  'Tables for FFT_S_2 and FFT_D_2 of N = 2^L points: MakeReverseBitsLUT with\n'
  'Bits = L and MakeSinCosLUT_S or _D with Count = L, built once per length.\n'
  '\n'
  'For s = 1 ... Count: CosLUT[s] := cos(2 pi / 2^s), NegSinLUT[s] :=\n'
  "-sin(2 pi / 2^s), from the x87 unit's cosine and sine of pi / 2^(s-1) with\n"
  'pi cut to 64 bits. Entry 0 is not written, so each table needs Count + 1\n'
  'elements. Where the exact value is 0 a residue below 1e-15 is stored.\n'
  'Note the order: the sine table comes first here, second in the transforms.'),
 ('FFT_S_2',
  39,
  'void',
  (('float*', 'SrcRe'),
   ('float*', 'SrcIm'),
   ('float*', 'DstRe'),
   ('float*', 'DstIm'),
   ('int32_t', 'N'),
   ('int32_t', 'Log2N'),
   ('int32_t*', 'BitReverseLUT'),
   ('float*', 'CosLUT'),
   ('float*', 'NegSinLUT')),
  'Radix-2 decimation-in-time transform of N = 2^Log2N complex points held as\n'
  'separate real and imaginary vectors: Dst[k] := sum over n of\n'
  'Src[n] * e^(-j 2 pi n k / N), unscaled, in natural order. Out of place: the\n'
  'destination must not overlap the source. With NegSinLUT negated (a +sin\n'
  'table) the same call computes the inverse without the factor 1/N.\n'
  'The twiddle factor of each stage is advanced by repeated multiplication with\n'
  "the stage's step, rounded to the element type at every step, so results\n"
  "carry that recurrence's rounding. FFT_S_2 serves up to Log2N 14 (16384\n"
  'points) as hosts expect and stays correct beyond; FFT_D_2 up to Log2N 30.\n'
  'A mismatched N, Log2N or table never makes a call touch anything outside\n'
  'the N elements of each vector and table entries 1 ... Log2N: a\n'
  'BitReverseLUT entry outside 0 ... N - 1 copies nothing, and a butterfly\n'
  'whose partner would lie past element N - 1 is left out. N <= 0 writes\n'
  'nothing.'),
 ('FFT_D_2',
  38,
  'void',
  (('double*', 'SrcRe'),
   ('double*', 'SrcIm'),
   ('double*', 'DstRe'),
   ('double*', 'DstIm'),
   ('int32_t', 'N'),
   ('int32_t', 'Log2N'),
   ('int32_t*', 'BitReverseLUT'),
   ('double*', 'CosLUT'),
   ('double*', 'NegSinLUT')),
  'Radix-2 decimation-in-time transform of N = 2^Log2N complex points held as\n'
  'separate real and imaginary vectors: Dst[k] := sum over n of\n'
  'Src[n] * e^(-j 2 pi n k / N), unscaled, in natural order. Out of place: the\n'
  'destination must not overlap the source. With NegSinLUT negated (a +sin\n'
  'table) the same call computes the inverse without the factor 1/N.\n'
  'The twiddle factor of each stage is advanced by repeated multiplication with\n'
  "the stage's step, rounded to the element type at every step, so results\n"
  "carry that recurrence's rounding. FFT_S_2 serves up to Log2N 14 (16384\n"
  'points) as hosts expect and stays correct beyond; FFT_D_2 up to Log2N 30.\n'
  'A mismatched N, Log2N or table never makes a call touch anything outside\n'
  'the N elements of each vector and table entries 1 ... Log2N: a\n'
  'BitReverseLUT entry outside 0 ... N - 1 copies nothing, and a butterfly\n'
  'whose partner would lie past element N - 1 is left out. N <= 0 writes\n'
  'nothing.'),
 ('FFT_2048_S_2',
  23,
  'void',
  (('float*', 'SrcRe'), ('float*', 'SrcIm'), ('float*', 'DstRe'), ('float*', 'DstIm')),
  'Radix-2 decimation-in-time transform of N = 2^Log2N complex points held as\n'
  'separate real and imaginary vectors: Dst[k] := sum over n of\n'
  'Src[n] * e^(-j 2 pi n k / N), unscaled, in natural order. Out of place: the\n'
  'destination must not overlap the source. With NegSinLUT negated (a +sin\n'
  'table) the same call computes the inverse without the factor 1/N.\n'
  'The twiddle factor of each stage is advanced by repeated multiplication with\n'
  "the stage's step, rounded to the element type at every step, so results\n"
  "carry that recurrence's rounding. FFT_S_2 serves up to Log2N 14 (16384\n"
  'points) as hosts expect and stays correct beyond; FFT_D_2 up to Log2N 30.\n'
  'A mismatched N, Log2N or table never makes a call touch anything outside\n'
  'the N elements of each vector and table entries 1 ... Log2N: a\n'
  'BitReverseLUT entry outside 0 ... N - 1 copies nothing, and a butterfly\n'
  'whose partner would lie past element N - 1 is left out. N <= 0 writes\n'
  'nothing.\n'
  '\n'
  '2048 points with the tables built into the library (15-digit constants);\n'
  'bit for bit FFT_S_2 or FFT_D_2 with N 2048, Log2N 11 and those tables.'),
 ('FFT_2048_D_2',
  22,
  'void',
  (('double*', 'SrcRe'), ('double*', 'SrcIm'), ('double*', 'DstRe'), ('double*', 'DstIm')),
  'Radix-2 decimation-in-time transform of N = 2^Log2N complex points held as\n'
  'separate real and imaginary vectors: Dst[k] := sum over n of\n'
  'Src[n] * e^(-j 2 pi n k / N), unscaled, in natural order. Out of place: the\n'
  'destination must not overlap the source. With NegSinLUT negated (a +sin\n'
  'table) the same call computes the inverse without the factor 1/N.\n'
  'The twiddle factor of each stage is advanced by repeated multiplication with\n'
  "the stage's step, rounded to the element type at every step, so results\n"
  "carry that recurrence's rounding. FFT_S_2 serves up to Log2N 14 (16384\n"
  'points) as hosts expect and stays correct beyond; FFT_D_2 up to Log2N 30.\n'
  'A mismatched N, Log2N or table never makes a call touch anything outside\n'
  'the N elements of each vector and table entries 1 ... Log2N: a\n'
  'BitReverseLUT entry outside 0 ... N - 1 copies nothing, and a butterfly\n'
  'whose partner would lie past element N - 1 is left out. N <= 0 writes\n'
  'nothing.\n'
  '\n'
  '2048 points with the tables built into the library (15-digit constants);\n'
  'bit for bit FFT_S_2 or FFT_D_2 with N 2048, Log2N 11 and those tables.'),
 ('FFT_Real_S_1',
  27,
  'void',
  (('float*', 'Re'), ('float*', 'Im'), ('int32_t', 'N'), ('int32_t', 'Reserved')),
  'Finishing step of a real transform of N samples x, in place on Re, Im of N\n'
  'elements. On entry elements 0 ... N/2-1 hold the N/2-point transform of\n'
  'x[2n] + j*x[2n+1]; on return all N bins hold the N-point spectrum of x\n'
  '(forward, unscaled), the imaginary parts of bins 0 and N/2 exactly +0.\n'
  'Elements N/2 ... N-1 are overwritten without being read. N is a power of\n'
  'two; with N < 2 nothing is written. Reserved is not read.\n'
  "FFT_Real_S_1 splits under the caller's control word and runs its last\n"
  'butterfly stage guarded, in extended precision throughout.'),
 ('FFT_Real_D_1',
  26,
  'void',
  (('double*', 'Re'), ('double*', 'Im'), ('int32_t', 'N'), ('int32_t', 'Reserved')),
  'Finishing step of a real transform of N samples x, in place on Re, Im of N\n'
  'elements. On entry elements 0 ... N/2-1 hold the N/2-point transform of\n'
  'x[2n] + j*x[2n+1]; on return all N bins hold the N-point spectrum of x\n'
  '(forward, unscaled), the imaginary parts of bins 0 and N/2 exactly +0.\n'
  'Elements N/2 ... N-1 are overwritten without being read. N is a power of\n'
  'two; with N < 2 nothing is written. Reserved is not read.\n'
  "FFT_Real_S_1 splits under the caller's control word and runs its last\n"
  'butterfly stage guarded, in extended precision throughout.'),
 ('FFT_Real_Decomposition_S_1_P',
  25,
  'void',
  (('float*', 'Re'), ('float*', 'Im'), ('int32_t', 'N')),
  'Finishing step of a real transform of N samples x, in place on Re, Im of N\n'
  'elements. On entry elements 0 ... N/2-1 hold the N/2-point transform of\n'
  'x[2n] + j*x[2n+1]; on return all N bins hold the N-point spectrum of x\n'
  '(forward, unscaled), the imaginary parts of bins 0 and N/2 exactly +0.\n'
  'Elements N/2 ... N-1 are overwritten without being read. N is a power of\n'
  'two; with N < 2 nothing is written. Reserved is not read.\n'
  "FFT_Real_S_1 splits under the caller's control word and runs its last\n"
  'butterfly stage guarded, in extended precision throughout.\n'
  '\n'
  'The even/odd split of the finishing step alone: afterwards bins 0 ... N/2-1\n'
  'hold the transform of the even samples and N/2 ... N-1 that of the odd\n'
  'ones, except bins 0, N/4, N/2 and 3N/4, which keep what they held. Nothing\n'
  'is written for N < 8.'),
 ('FFT_Real_Decomposition_D_1_P',
  24,
  'void',
  (('double*', 'Re'), ('double*', 'Im'), ('int32_t', 'N')),
  'Finishing step of a real transform of N samples x, in place on Re, Im of N\n'
  'elements. On entry elements 0 ... N/2-1 hold the N/2-point transform of\n'
  'x[2n] + j*x[2n+1]; on return all N bins hold the N-point spectrum of x\n'
  '(forward, unscaled), the imaginary parts of bins 0 and N/2 exactly +0.\n'
  'Elements N/2 ... N-1 are overwritten without being read. N is a power of\n'
  'two; with N < 2 nothing is written. Reserved is not read.\n'
  "FFT_Real_S_1 splits under the caller's control word and runs its last\n"
  'butterfly stage guarded, in extended precision throughout.\n'
  '\n'
  'The even/odd split of the finishing step alone: afterwards bins 0 ... N/2-1\n'
  'hold the transform of the even samples and N/2 ... N-1 that of the odd\n'
  'ones, except bins 0, N/4, N/2 and 3N/4, which keep what they held. Nothing\n'
  'is written for N < 8.'),
 ('MakeNegFreq_S_1',
  31,
  'void',
  (('float*', 'Re'), ('float*', 'Im'), ('int32_t', 'Log2N')),
  'Finishing step of a real transform of N samples x, in place on Re, Im of N\n'
  'elements. On entry elements 0 ... N/2-1 hold the N/2-point transform of\n'
  'x[2n] + j*x[2n+1]; on return all N bins hold the N-point spectrum of x\n'
  '(forward, unscaled), the imaginary parts of bins 0 and N/2 exactly +0.\n'
  'Elements N/2 ... N-1 are overwritten without being read. N is a power of\n'
  'two; with N < 2 nothing is written. Reserved is not read.\n'
  "FFT_Real_S_1 splits under the caller's control word and runs its last\n"
  'butterfly stage guarded, in extended precision throughout.\n'
  '\n'
  'Negative frequencies by conjugate symmetry, N = 2^Log2N: bin N-k := the\n'
  'conjugate of bin k for k = 1 ... N/2-1, copied and sign-flipped bit for bit.\n'
  'Bins 0 and N/2 are not touched. All four write the same bins with the same\n'
  'values; Log2N outside 0 ... 30 (0 ... 15 for MakeNegFreq_D_1_P) does nothing.\n'
  'MakeNegFreq_S_1_P is guarded.'),
 ('MakeNegFreq_D_1',
  30,
  'void',
  (('double*', 'Re'), ('double*', 'Im'), ('int32_t', 'Log2N')),
  'Finishing step of a real transform of N samples x, in place on Re, Im of N\n'
  'elements. On entry elements 0 ... N/2-1 hold the N/2-point transform of\n'
  'x[2n] + j*x[2n+1]; on return all N bins hold the N-point spectrum of x\n'
  '(forward, unscaled), the imaginary parts of bins 0 and N/2 exactly +0.\n'
  'Elements N/2 ... N-1 are overwritten without being read. N is a power of\n'
  'two; with N < 2 nothing is written. Reserved is not read.\n'
  "FFT_Real_S_1 splits under the caller's control word and runs its last\n"
  'butterfly stage guarded, in extended precision throughout.\n'
  '\n'
  'Negative frequencies by conjugate symmetry, N = 2^Log2N: bin N-k := the\n'
  'conjugate of bin k for k = 1 ... N/2-1, copied and sign-flipped bit for bit.\n'
  'Bins 0 and N/2 are not touched. All four write the same bins with the same\n'
  'values; Log2N outside 0 ... 30 (0 ... 15 for MakeNegFreq_D_1_P) does nothing.\n'
  'MakeNegFreq_S_1_P is guarded.'),
 ('MakeNegFreq_S_1_P',
  29,
  'void',
  (('float*', 'Re'), ('float*', 'Im'), ('int32_t', 'Log2N')),
  'Finishing step of a real transform of N samples x, in place on Re, Im of N\n'
  'elements. On entry elements 0 ... N/2-1 hold the N/2-point transform of\n'
  'x[2n] + j*x[2n+1]; on return all N bins hold the N-point spectrum of x\n'
  '(forward, unscaled), the imaginary parts of bins 0 and N/2 exactly +0.\n'
  'Elements N/2 ... N-1 are overwritten without being read. N is a power of\n'
  'two; with N < 2 nothing is written. Reserved is not read.\n'
  "FFT_Real_S_1 splits under the caller's control word and runs its last\n"
  'butterfly stage guarded, in extended precision throughout.\n'
  '\n'
  'Negative frequencies by conjugate symmetry, N = 2^Log2N: bin N-k := the\n'
  'conjugate of bin k for k = 1 ... N/2-1, copied and sign-flipped bit for bit.\n'
  'Bins 0 and N/2 are not touched. All four write the same bins with the same\n'
  'values; Log2N outside 0 ... 30 (0 ... 15 for MakeNegFreq_D_1_P) does nothing.\n'
  'MakeNegFreq_S_1_P is guarded.'),
 ('MakeNegFreq_D_1_P',
  28,
  'void',
  (('double*', 'Re'), ('double*', 'Im'), ('int32_t', 'Log2N')),
  'Finishing step of a real transform of N samples x, in place on Re, Im of N\n'
  'elements. On entry elements 0 ... N/2-1 hold the N/2-point transform of\n'
  'x[2n] + j*x[2n+1]; on return all N bins hold the N-point spectrum of x\n'
  '(forward, unscaled), the imaginary parts of bins 0 and N/2 exactly +0.\n'
  'Elements N/2 ... N-1 are overwritten without being read. N is a power of\n'
  'two; with N < 2 nothing is written. Reserved is not read.\n'
  "FFT_Real_S_1 splits under the caller's control word and runs its last\n"
  'butterfly stage guarded, in extended precision throughout.\n'
  '\n'
  'Negative frequencies by conjugate symmetry, N = 2^Log2N: bin N-k := the\n'
  'conjugate of bin k for k = 1 ... N/2-1, copied and sign-flipped bit for bit.\n'
  'Bins 0 and N/2 are not touched. All four write the same bins with the same\n'
  'values; Log2N outside 0 ... 30 (0 ... 15 for MakeNegFreq_D_1_P) does nothing.\n'
  'MakeNegFreq_S_1_P is guarded.'),
 ('CartToPolar_S_2',
  53,
  'void',
  (('float*', 'Re'),
   ('float*', 'Im'),
   ('float*', 'Magnitude'),
   ('float*', 'Angle'),
   ('int32_t', 'Count')),
  'Polar form: Magnitude := sqrt(Re^2 + Im^2), rounded once; Angle := the x87\n'
  'arctangent of Im over Re, in -pi ... pi (pi for a negative Re with Im +0,\n'
  '-pi with Im -0). Back: Re := cos(Angle) * Magnitude, Im := sin(Angle) *\n'
  'Magnitude, cosine and sine evaluated separately (an angle of magnitude 2^63\n'
  'or more is beyond their range and is taken as its own cosine and sine).\n'
  'Both inputs of element i are read before its outputs are written, so the\n'
  'conversions may run in place.'),
 ('CartToPolar_D_2',
  52,
  'void',
  (('double*', 'Re'),
   ('double*', 'Im'),
   ('double*', 'Magnitude'),
   ('double*', 'Angle'),
   ('int32_t', 'Count')),
  'Polar form: Magnitude := sqrt(Re^2 + Im^2), rounded once; Angle := the x87\n'
  'arctangent of Im over Re, in -pi ... pi (pi for a negative Re with Im +0,\n'
  '-pi with Im -0). Back: Re := cos(Angle) * Magnitude, Im := sin(Angle) *\n'
  'Magnitude, cosine and sine evaluated separately (an angle of magnitude 2^63\n'
  'or more is beyond their range and is taken as its own cosine and sine).\n'
  'Both inputs of element i are read before its outputs are written, so the\n'
  'conversions may run in place.'),
 ('PolarToCart_S_2',
  51,
  'void',
  (('float*', 'Magnitude'),
   ('float*', 'Angle'),
   ('float*', 'Re'),
   ('float*', 'Im'),
   ('int32_t', 'Count')),
  'Polar form: Magnitude := sqrt(Re^2 + Im^2), rounded once; Angle := the x87\n'
  'arctangent of Im over Re, in -pi ... pi (pi for a negative Re with Im +0,\n'
  '-pi with Im -0). Back: Re := cos(Angle) * Magnitude, Im := sin(Angle) *\n'
  'Magnitude, cosine and sine evaluated separately (an angle of magnitude 2^63\n'
  'or more is beyond their range and is taken as its own cosine and sine).\n'
  'Both inputs of element i are read before its outputs are written, so the\n'
  'conversions may run in place.'),
 ('PolarToCart_D_2',
  50,
  'void',
  (('double*', 'Magnitude'),
   ('double*', 'Angle'),
   ('double*', 'Re'),
   ('double*', 'Im'),
   ('int32_t', 'Count')),
  'Polar form: Magnitude := sqrt(Re^2 + Im^2), rounded once; Angle := the x87\n'
  'arctangent of Im over Re, in -pi ... pi (pi for a negative Re with Im +0,\n'
  '-pi with Im -0). Back: Re := cos(Angle) * Magnitude, Im := sin(Angle) *\n'
  'Magnitude, cosine and sine evaluated separately (an angle of magnitude 2^63\n'
  'or more is beyond their range and is taken as its own cosine and sine).\n'
  'Both inputs of element i are read before its outputs are written, so the\n'
  'conversions may run in place.'),
 ('PowerSpectrum_16_2',
  18,
  'void',
  (('int16_t*', 'Re'), ('int16_t*', 'Im'), ('int16_t*', 'Out'), ('int32_t', 'Count')),
  'Polar form: Magnitude := sqrt(Re^2 + Im^2), rounded once; Angle := the x87\n'
  'arctangent of Im over Re, in -pi ... pi (pi for a negative Re with Im +0,\n'
  '-pi with Im -0). Back: Re := cos(Angle) * Magnitude, Im := sin(Angle) *\n'
  'Magnitude, cosine and sine evaluated separately (an angle of magnitude 2^63\n'
  'or more is beyond their range and is taken as its own cosine and sine).\n'
  'Both inputs of element i are read before its outputs are written, so the\n'
  'conversions may run in place.\n'
  '\n'
  'Magnitudes (not squared): Out := sqrt(Re^2 + Im^2). The integer forms\n'
  'truncate toward zero; the int16 form divides the sum of squares by 2 first.\n'
  'A sum of squares above 2147483647 does not wrap: it is kept exact, and a\n'
  "result beyond the type's range becomes the type's largest value."),
 ('PowerSpectrum_32_2',
  17,
  'void',
  (('int32_t*', 'Re'), ('int32_t*', 'Im'), ('int32_t*', 'Out'), ('int32_t', 'Count')),
  'Polar form: Magnitude := sqrt(Re^2 + Im^2), rounded once; Angle := the x87\n'
  'arctangent of Im over Re, in -pi ... pi (pi for a negative Re with Im +0,\n'
  '-pi with Im -0). Back: Re := cos(Angle) * Magnitude, Im := sin(Angle) *\n'
  'Magnitude, cosine and sine evaluated separately (an angle of magnitude 2^63\n'
  'or more is beyond their range and is taken as its own cosine and sine).\n'
  'Both inputs of element i are read before its outputs are written, so the\n'
  'conversions may run in place.\n'
  '\n'
  'Magnitudes (not squared): Out := sqrt(Re^2 + Im^2). The integer forms\n'
  'truncate toward zero; the int16 form divides the sum of squares by 2 first.\n'
  'A sum of squares above 2147483647 does not wrap: it is kept exact, and a\n'
  "result beyond the type's range becomes the type's largest value."),
 ('PowerSpectrum_S_2',
  16,
  'void',
  (('float*', 'Re'), ('float*', 'Im'), ('float*', 'Out'), ('int32_t', 'Count')),
  'Polar form: Magnitude := sqrt(Re^2 + Im^2), rounded once; Angle := the x87\n'
  'arctangent of Im over Re, in -pi ... pi (pi for a negative Re with Im +0,\n'
  '-pi with Im -0). Back: Re := cos(Angle) * Magnitude, Im := sin(Angle) *\n'
  'Magnitude, cosine and sine evaluated separately (an angle of magnitude 2^63\n'
  'or more is beyond their range and is taken as its own cosine and sine).\n'
  'Both inputs of element i are read before its outputs are written, so the\n'
  'conversions may run in place.\n'
  '\n'
  'Magnitudes (not squared): Out := sqrt(Re^2 + Im^2). The integer forms\n'
  'truncate toward zero; the int16 form divides the sum of squares by 2 first.\n'
  'A sum of squares above 2147483647 does not wrap: it is kept exact, and a\n'
  "result beyond the type's range becomes the type's largest value."),
 ('PowerSpectrum_D_2',
  15,
  'void',
  (('double*', 'Re'), ('double*', 'Im'), ('double*', 'Out'), ('int32_t', 'Count')),
  'Polar form: Magnitude := sqrt(Re^2 + Im^2), rounded once; Angle := the x87\n'
  'arctangent of Im over Re, in -pi ... pi (pi for a negative Re with Im +0,\n'
  '-pi with Im -0). Back: Re := cos(Angle) * Magnitude, Im := sin(Angle) *\n'
  'Magnitude, cosine and sine evaluated separately (an angle of magnitude 2^63\n'
  'or more is beyond their range and is taken as its own cosine and sine).\n'
  'Both inputs of element i are read before its outputs are written, so the\n'
  'conversions may run in place.\n'
  '\n'
  'Magnitudes (not squared): Out := sqrt(Re^2 + Im^2). The integer forms\n'
  'truncate toward zero; the int16 form divides the sum of squares by 2 first.\n'
  'A sum of squares above 2147483647 does not wrap: it is kept exact, and a\n'
  "result beyond the type's range becomes the type's largest value."),
 ('CalcBPFilterCoeffs',
  20,
  'void',
  (('int32_t', 'TapCount'),
   ('double*', 'Coeffs'),
   ('double', 'UpperEdge'),
   ('double', 'LowerEdge'),
   ('int32_t', 'Quadrature')),
  'Filter design. Frequencies are in radians per sample (0 to pi). Compiled\n'
  "functions under the caller's control word.\n"
  '\n'
  'CalcBPFilterCoeffs: the ideal band-pass from LowerEdge to UpperEdge, no\n'
  'window, no normalisation: taps k = -M ... M into Coeffs[0 ... 2M] with\n'
  'M = (TapCount - 1) div 2 (an even count gives one tap fewer, 0 to 2 give the\n'
  'centre tap, below 0 nothing). Quadrature is a 16-bit flag (the upper half of\n'
  'its slot is ignored): nonzero gives the odd-symmetric quadrature form, whose\n'
  'response is j*sgn(w) on the band.'),
 ('CalcBSFilterCoeffs',
  21,
  'void',
  (('int32_t', 'Order'),
   ('double*', 'Coeffs'),
   ('float*', 'CoeffsSingle'),
   ('double*', 'Window'),
   ('double', 'UpperEdge'),
   ('double', 'LowerEdge'),
   ('int32_t', 'Reserved')),
  'Filter design. Frequencies are in radians per sample (0 to pi). Compiled\n'
  "functions under the caller's control word.\n"
  '\n'
  'CalcBPFilterCoeffs: the ideal band-pass from LowerEdge to UpperEdge, no\n'
  'window, no normalisation: taps k = -M ... M into Coeffs[0 ... 2M] with\n'
  'M = (TapCount - 1) div 2 (an even count gives one tap fewer, 0 to 2 give the\n'
  'centre tap, below 0 nothing). Quadrature is a 16-bit flag (the upper half of\n'
  'its slot is ignored): nonzero gives the odd-symmetric quadrature form, whose\n'
  'response is j*sgn(w) on the band.\n'
  '\n'
  'CalcBSFilterCoeffs: the band-stop from LowerEdge to UpperEdge, Order + 1\n'
  'taps into Coeffs and, rounded (and saturated to +-3.4e38 where the float32\n'
  'conversion overflows), into CoeffsSingle; Window holds Order + 1 values.\n'
  'Unit gain at zero frequency; a zero sum of either half skips its\n'
  'normalisation. An odd Order puts the taps one step off centre. Order below\n'
  '0 writes nothing. Reserved is not read. Takes no heap memory.'),
 ('CalcWindowCoeffs_D',
  19,
  'void',
  (('int32_t', 'WindowLength'), ('double*', 'Window'), ('int32_t', 'WindowType')),
  'Filter design. Frequencies are in radians per sample (0 to pi). Compiled\n'
  "functions under the caller's control word.\n"
  '\n'
  'CalcBPFilterCoeffs: the ideal band-pass from LowerEdge to UpperEdge, no\n'
  'window, no normalisation: taps k = -M ... M into Coeffs[0 ... 2M] with\n'
  'M = (TapCount - 1) div 2 (an even count gives one tap fewer, 0 to 2 give the\n'
  'centre tap, below 0 nothing). Quadrature is a 16-bit flag (the upper half of\n'
  'its slot is ignored): nonzero gives the odd-symmetric quadrature form, whose\n'
  'response is j*sgn(w) on the band.\n'
  '\n'
  'CalcWindowCoeffs_D: the symmetric window of WindowLength values (2 ... 65536;\n'
  'other lengths write nothing). WindowType 0 Hann, 1 Hamming, 2 Blackman,\n'
  '3 Blackman-Harris (4 terms); any other type writes nothing.'),
 ('Filter_S_Cart_2',
  36,
  'void',
  (('float*', 'ARe'),
   ('float*', 'AIm'),
   ('float*', 'BRe'),
   ('float*', 'BIm'),
   ('float*', 'OutRe'),
   ('float*', 'OutIm'),
   ('int32_t', 'Count')),
  'Frequency-domain filtering: element-wise complex products A[i]*B[i] of two\n'
  'spectra held as separate real and imaginary vectors, each part rounded once.\n'
  'Filter_S_Cart_2 and the Convolve _3 forms write the product into the third\n'
  'pair (which must not overlap the operands); Filter_S_Cart_1 writes it into\n'
  'A, the Convolve _2 forms into B. The in-place forms read all four operand\n'
  'values of element i before writing it, so A and B may be the same pair.'),
 ('Convolve_Cart_S_3',
  33,
  'void',
  (('float*', 'ARe'),
   ('float*', 'AIm'),
   ('float*', 'BRe'),
   ('float*', 'BIm'),
   ('float*', 'OutRe'),
   ('float*', 'OutIm'),
   ('int32_t', 'Count')),
  'Frequency-domain filtering: element-wise complex products A[i]*B[i] of two\n'
  'spectra held as separate real and imaginary vectors, each part rounded once.\n'
  'Filter_S_Cart_2 and the Convolve _3 forms write the product into the third\n'
  'pair (which must not overlap the operands); Filter_S_Cart_1 writes it into\n'
  'A, the Convolve _2 forms into B. The in-place forms read all four operand\n'
  'values of element i before writing it, so A and B may be the same pair.'),
 ('Convolve_Cart_D_3',
  32,
  'void',
  (('double*', 'ARe'),
   ('double*', 'AIm'),
   ('double*', 'BRe'),
   ('double*', 'BIm'),
   ('double*', 'OutRe'),
   ('double*', 'OutIm'),
   ('int32_t', 'Count')),
  'Frequency-domain filtering: element-wise complex products A[i]*B[i] of two\n'
  'spectra held as separate real and imaginary vectors, each part rounded once.\n'
  'Filter_S_Cart_2 and the Convolve _3 forms write the product into the third\n'
  'pair (which must not overlap the operands); Filter_S_Cart_1 writes it into\n'
  'A, the Convolve _2 forms into B. The in-place forms read all four operand\n'
  'values of element i before writing it, so A and B may be the same pair.'),
 ('Filter_S_Cart_1',
  37,
  'void',
  (('float*', 'ARe'),
   ('float*', 'AIm'),
   ('float*', 'BRe'),
   ('float*', 'BIm'),
   ('int32_t', 'Count')),
  'Frequency-domain filtering: element-wise complex products A[i]*B[i] of two\n'
  'spectra held as separate real and imaginary vectors, each part rounded once.\n'
  'Filter_S_Cart_2 and the Convolve _3 forms write the product into the third\n'
  'pair (which must not overlap the operands); Filter_S_Cart_1 writes it into\n'
  'A, the Convolve _2 forms into B. The in-place forms read all four operand\n'
  'values of element i before writing it, so A and B may be the same pair.'),
 ('Convolve_Cart_S_2',
  35,
  'void',
  (('float*', 'ARe'),
   ('float*', 'AIm'),
   ('float*', 'BRe'),
   ('float*', 'BIm'),
   ('int32_t', 'Count')),
  'Frequency-domain filtering: element-wise complex products A[i]*B[i] of two\n'
  'spectra held as separate real and imaginary vectors, each part rounded once.\n'
  'Filter_S_Cart_2 and the Convolve _3 forms write the product into the third\n'
  'pair (which must not overlap the operands); Filter_S_Cart_1 writes it into\n'
  'A, the Convolve _2 forms into B. The in-place forms read all four operand\n'
  'values of element i before writing it, so A and B may be the same pair.\n'
  '\n'
  'Guarded.'),
 ('Convolve_Cart_D_2',
  34,
  'void',
  (('double*', 'ARe'),
   ('double*', 'AIm'),
   ('double*', 'BRe'),
   ('double*', 'BIm'),
   ('int32_t', 'Count')),
  'Frequency-domain filtering: element-wise complex products A[i]*B[i] of two\n'
  'spectra held as separate real and imaginary vectors, each part rounded once.\n'
  'Filter_S_Cart_2 and the Convolve _3 forms write the product into the third\n'
  'pair (which must not overlap the operands); Filter_S_Cart_1 writes it into\n'
  'A, the Convolve _2 forms into B. The in-place forms read all four operand\n'
  'values of element i before writing it, so A and B may be the same pair.\n'
  '\n'
  'Guarded.'),
 ('FIR_S_2',
  96,
  'void',
  (('float*', 'Input'),
   ('float*', 'Taps'),
   ('float*', 'Output'),
   ('float*', 'Work'),
   ('int32_t', 'TapCount'),
   ('int32_t', 'Count')),
  'FIR filters: Output[j] correlates the taps with Input[j ... j + taps - 1];\n'
  "the caller keeps the previous block's last taps - 1 samples in front of the\n"
  'new ones.\n'
  '\n'
  'FIR_S_2: every product rounded to float32 into Work[0 ... TapCount - 1],\n'
  'then summed in float32. Output is replaced; TapCount <= 0 gives +0.0.'),
 ('FIRI_S_2',
  95,
  'void',
  (('float*', 'Input'),
   ('float*', 'Taps'),
   ('float*', 'Output'),
   ('uint32_t', 'TapLength'),
   ('uint32_t', 'IQLength')),
  'FIR filters: Output[j] correlates the taps with Input[j ... j + taps - 1];\n'
  "the caller keeps the previous block's last taps - 1 samples in front of the\n"
  'new ones.\n'
  '\n'
  'FIR_S_2: every product rounded to float32 into Work[0 ... TapCount - 1],\n'
  'then summed in float32. Output is replaced; TapCount <= 0 gives +0.0.\n'
  '\n'
  'FIRI_S_2 and FIRQ_S_2: the I (even) or Q (odd) values of interleaved I/Q\n'
  'vectors, filtered with the even-index taps Taps[0], Taps[2], ... and added\n'
  'onto Output, one extended multiply-add rounded to float32 per tap.\n'
  'TapLength and IQLength count float32 elements (TapLength div 2 taps,\n'
  'IQLength div 2 samples); either of 2^31 or more does nothing.'),
 ('FIRQ_S_2',
  94,
  'void',
  (('float*', 'Input'),
   ('float*', 'Taps'),
   ('float*', 'Output'),
   ('uint32_t', 'TapLength'),
   ('uint32_t', 'IQLength')),
  'FIR filters: Output[j] correlates the taps with Input[j ... j + taps - 1];\n'
  "the caller keeps the previous block's last taps - 1 samples in front of the\n"
  'new ones.\n'
  '\n'
  'FIR_S_2: every product rounded to float32 into Work[0 ... TapCount - 1],\n'
  'then summed in float32. Output is replaced; TapCount <= 0 gives +0.0.\n'
  '\n'
  'FIRI_S_2 and FIRQ_S_2: the I (even) or Q (odd) values of interleaved I/Q\n'
  'vectors, filtered with the even-index taps Taps[0], Taps[2], ... and added\n'
  'onto Output, one extended multiply-add rounded to float32 per tap.\n'
  'TapLength and IQLength count float32 elements (TapLength div 2 taps,\n'
  'IQLength div 2 samples); either of 2^31 or more does nothing.'),
 ('dHilbert',
  99,
  'void',
  (('double*', 'Input'),
   ('double*', 'Taps'),
   ('double*', 'Output'),
   ('uint32_t', 'TapCount'),
   ('int32_t', 'Count')),
  'Hilbert transformers: Output[j] = sum over t = 0 ... h - 2 of\n'
  'Taps[2t + 1] * In[j + 2t + 1], h = TapCount div 2 (no terms for h < 2). A\n'
  'TapCount of 2^31 or more, or a Count of 0 or less, does nothing.\n'
  '\n'
  'Block forms: Input holds Count + TapCount - 1 samples. Products and running\n'
  'sum are rounded to the element type; Hilbert_S_2 keeps the products in\n'
  'Work[1], Work[3], ..., Work[2h - 3].'),
 ('sHilbert',
  98,
  'void',
  (('float*', 'Input'),
   ('float*', 'Taps'),
   ('float*', 'Output'),
   ('uint32_t', 'TapCount'),
   ('int32_t', 'Count')),
  'Hilbert transformers: Output[j] = sum over t = 0 ... h - 2 of\n'
  'Taps[2t + 1] * In[j + 2t + 1], h = TapCount div 2 (no terms for h < 2). A\n'
  'TapCount of 2^31 or more, or a Count of 0 or less, does nothing.\n'
  '\n'
  'Block forms: Input holds Count + TapCount - 1 samples. Products and running\n'
  'sum are rounded to the element type; Hilbert_S_2 keeps the products in\n'
  'Work[1], Work[3], ..., Work[2h - 3].'),
 ('Hilbert_S_2',
  97,
  'void',
  (('float*', 'Input'),
   ('float*', 'Taps'),
   ('float*', 'Work'),
   ('float*', 'Output'),
   ('uint32_t', 'TapCount'),
   ('int32_t', 'Count')),
  'Hilbert transformers: Output[j] = sum over t = 0 ... h - 2 of\n'
  'Taps[2t + 1] * In[j + 2t + 1], h = TapCount div 2 (no terms for h < 2). A\n'
  'TapCount of 2^31 or more, or a Count of 0 or less, does nothing.\n'
  '\n'
  'Block forms: Input holds Count + TapCount - 1 samples. Products and running\n'
  'sum are rounded to the element type; Hilbert_S_2 keeps the products in\n'
  'Work[1], Work[3], ..., Work[2h - 3].'),
 ('HilbertTransform_S_2',
  14,
  'void',
  (('float*', 'Buffer'),
   ('float*', 'DelayedOut'),
   ('float*', 'Output'),
   ('float*', 'History'),
   ('float*', 'Taps'),
   ('uint32_t', 'TapCount'),
   ('int32_t', 'Count')),
  'Hilbert transformers: Output[j] = sum over t = 0 ... h - 2 of\n'
  'Taps[2t + 1] * In[j + 2t + 1], h = TapCount div 2 (no terms for h < 2). A\n'
  'TapCount of 2^31 or more, or a Count of 0 or less, does nothing.\n'
  '\n'
  'Block forms: Input holds Count + TapCount - 1 samples. Products and running\n'
  'sum are rounded to the element type; Hilbert_S_2 keeps the products in\n'
  'Work[1], Work[3], ..., Work[2h - 3].\n'
  '\n'
  'Streaming forms: the caller puts Count new samples at Buffer[TapCount ...];\n'
  "the function puts History (TapCount values, cleared before a stream's first\n"
  'block) in front of them and keeps the last TapCount values for the next\n'
  'call. DelayedOut[j] = Buffer[j + h]: the input delayed by TapCount - h\n'
  'samples, continuous across calls. One extended multiply-add per tap, rounded\n'
  'to the element type. Blocks of at least h samples give the same streams\n'
  'whatever their sizes.'),
 ('HilbertTransform_D_2',
  13,
  'void',
  (('double*', 'Buffer'),
   ('double*', 'DelayedOut'),
   ('double*', 'Output'),
   ('double*', 'History'),
   ('double*', 'Taps'),
   ('uint32_t', 'TapCount'),
   ('int32_t', 'Count')),
  'Hilbert transformers: Output[j] = sum over t = 0 ... h - 2 of\n'
  'Taps[2t + 1] * In[j + 2t + 1], h = TapCount div 2 (no terms for h < 2). A\n'
  'TapCount of 2^31 or more, or a Count of 0 or less, does nothing.\n'
  '\n'
  'Block forms: Input holds Count + TapCount - 1 samples. Products and running\n'
  'sum are rounded to the element type; Hilbert_S_2 keeps the products in\n'
  'Work[1], Work[3], ..., Work[2h - 3].\n'
  '\n'
  'Streaming forms: the caller puts Count new samples at Buffer[TapCount ...];\n'
  "the function puts History (TapCount values, cleared before a stream's first\n"
  'block) in front of them and keeps the last TapCount values for the next\n'
  'call. DelayedOut[j] = Buffer[j + h]: the input delayed by TapCount - h\n'
  'samples, continuous across calls. One extended multiply-add per tap, rounded\n'
  'to the element type. Blocks of at least h samples give the same streams\n'
  'whatever their sizes.'),
 ('InitDDS',
  6,
  'void',
  (('uint32_t', 'AccumulatorBits'), ('uint32_t', 'TableBits'), ('uint32_t', 'BlockLength')),
  'Table oscillator. One module-wide state (not thread-safe: one thread at a\n'
  'time, never MakeFreq during InitDDS). InitDDS takes three 16-bit values, each\n'
  'in the low half of its argument (the upper half is ignored), and runs under\n'
  "the caller's control word: phase mask 2^AccumulatorBits - 1, index divisor\n"
  '2^(AccumulatorBits - TableBits), 2^TableBits table entries (at most 65536)\n'
  'one step of 2*pi / (2^TableBits - 1) apart, BlockLength samples per block (0\n'
  'means 65536). It keeps the phase accumulator. AccumulatorBits of 63 or more\n'
  "is an invalid operation under the caller's word (masked: an all-ones mask).\n"
  'MakeFreq writes one block to each vector: per sample the accumulator\n'
  'advances by PhaseIncrement (wrapping, masked) and selects the table entry of\n'
  'its top TableBits bits; blocks join without a phase step. Before the first\n'
  'InitDDS the block length is 2048 and the tables hold zeros; while the index\n'
  'divisor is 0 every sample takes entry 0.'),
 ('MakeFreq',
  5,
  'void',
  (('int32_t', 'PhaseIncrement'), ('float*', 'SineOut'), ('float*', 'CosineOut')),
  'Table oscillator. One module-wide state (not thread-safe: one thread at a\n'
  'time, never MakeFreq during InitDDS). InitDDS takes three 16-bit values, each\n'
  'in the low half of its argument (the upper half is ignored), and runs under\n'
  "the caller's control word: phase mask 2^AccumulatorBits - 1, index divisor\n"
  '2^(AccumulatorBits - TableBits), 2^TableBits table entries (at most 65536)\n'
  'one step of 2*pi / (2^TableBits - 1) apart, BlockLength samples per block (0\n'
  'means 65536). It keeps the phase accumulator. AccumulatorBits of 63 or more\n'
  "is an invalid operation under the caller's word (masked: an all-ones mask).\n"
  'MakeFreq writes one block to each vector: per sample the accumulator\n'
  'advances by PhaseIncrement (wrapping, masked) and selects the table entry of\n'
  'its top TableBits bits; blocks join without a phase step. Before the first\n'
  'InitDDS the block length is 2048 and the tables hold zeros; while the index\n'
  'divisor is 0 every sample takes entry 0.'),
 ('GenFreq_S',
  4,
  'void',
  (('double*', 'Phase'),
   ('double', 'PhaseIncrement'),
   ('float*', 'SineOut'),
   ('float*', 'CosineOut'),
   ('int32_t', 'Count')),
  'Table oscillator. One module-wide state (not thread-safe: one thread at a\n'
  'time, never MakeFreq during InitDDS). InitDDS takes three 16-bit values, each\n'
  'in the low half of its argument (the upper half is ignored), and runs under\n'
  "the caller's control word: phase mask 2^AccumulatorBits - 1, index divisor\n"
  '2^(AccumulatorBits - TableBits), 2^TableBits table entries (at most 65536)\n'
  'one step of 2*pi / (2^TableBits - 1) apart, BlockLength samples per block (0\n'
  'means 65536). It keeps the phase accumulator. AccumulatorBits of 63 or more\n'
  "is an invalid operation under the caller's word (masked: an all-ones mask).\n"
  'MakeFreq writes one block to each vector: per sample the accumulator\n'
  'advances by PhaseIncrement (wrapping, masked) and selects the table entry of\n'
  'its top TableBits bits; blocks join without a phase step. Before the first\n'
  'InitDDS the block length is 2048 and the tables hold zeros; while the index\n'
  'divisor is 0 every sample takes entry 0.\n'
  '\n'
  'Computed oscillator: SineOut[i] and CosineOut[i] of *Phase + i *\n'
  'PhaseIncrement (radians); *Phase ends one increment past the last sample.\n'
  'GenFreq_S and GenFreq_D are guarded: the phase stays in extended precision\n'
  "across the block and is written back once; first, under the caller's word,\n"
  'a *Phase above 2^60 or NaN is reset to 0.0. The _PAS twins run under the\n'
  "caller's word, round the phase to double and store it at every sample, and\n"
  'do not reset it. A Count of 0 or less does nothing (nor touches *Phase).'),
 ('GenFreq_D',
  2,
  'void',
  (('double*', 'Phase'),
   ('double', 'PhaseIncrement'),
   ('double*', 'SineOut'),
   ('double*', 'CosineOut'),
   ('int32_t', 'Count')),
  'Table oscillator. One module-wide state (not thread-safe: one thread at a\n'
  'time, never MakeFreq during InitDDS). InitDDS takes three 16-bit values, each\n'
  'in the low half of its argument (the upper half is ignored), and runs under\n'
  "the caller's control word: phase mask 2^AccumulatorBits - 1, index divisor\n"
  '2^(AccumulatorBits - TableBits), 2^TableBits table entries (at most 65536)\n'
  'one step of 2*pi / (2^TableBits - 1) apart, BlockLength samples per block (0\n'
  'means 65536). It keeps the phase accumulator. AccumulatorBits of 63 or more\n'
  "is an invalid operation under the caller's word (masked: an all-ones mask).\n"
  'MakeFreq writes one block to each vector: per sample the accumulator\n'
  'advances by PhaseIncrement (wrapping, masked) and selects the table entry of\n'
  'its top TableBits bits; blocks join without a phase step. Before the first\n'
  'InitDDS the block length is 2048 and the tables hold zeros; while the index\n'
  'divisor is 0 every sample takes entry 0.\n'
  '\n'
  'Computed oscillator: SineOut[i] and CosineOut[i] of *Phase + i *\n'
  'PhaseIncrement (radians); *Phase ends one increment past the last sample.\n'
  'GenFreq_S and GenFreq_D are guarded: the phase stays in extended precision\n'
  "across the block and is written back once; first, under the caller's word,\n"
  'a *Phase above 2^60 or NaN is reset to 0.0. The _PAS twins run under the\n'
  "caller's word, round the phase to double and store it at every sample, and\n"
  'do not reset it. A Count of 0 or less does nothing (nor touches *Phase).'),
 ('GenFreq_S_PAS',
  3,
  'void',
  (('double*', 'Phase'),
   ('double', 'PhaseIncrement'),
   ('float*', 'SineOut'),
   ('float*', 'CosineOut'),
   ('int32_t', 'Count')),
  'Table oscillator. One module-wide state (not thread-safe: one thread at a\n'
  'time, never MakeFreq during InitDDS). InitDDS takes three 16-bit values, each\n'
  'in the low half of its argument (the upper half is ignored), and runs under\n'
  "the caller's control word: phase mask 2^AccumulatorBits - 1, index divisor\n"
  '2^(AccumulatorBits - TableBits), 2^TableBits table entries (at most 65536)\n'
  'one step of 2*pi / (2^TableBits - 1) apart, BlockLength samples per block (0\n'
  'means 65536). It keeps the phase accumulator. AccumulatorBits of 63 or more\n'
  "is an invalid operation under the caller's word (masked: an all-ones mask).\n"
  'MakeFreq writes one block to each vector: per sample the accumulator\n'
  'advances by PhaseIncrement (wrapping, masked) and selects the table entry of\n'
  'its top TableBits bits; blocks join without a phase step. Before the first\n'
  'InitDDS the block length is 2048 and the tables hold zeros; while the index\n'
  'divisor is 0 every sample takes entry 0.\n'
  '\n'
  'Computed oscillator: SineOut[i] and CosineOut[i] of *Phase + i *\n'
  'PhaseIncrement (radians); *Phase ends one increment past the last sample.\n'
  'GenFreq_S and GenFreq_D are guarded: the phase stays in extended precision\n'
  "across the block and is written back once; first, under the caller's word,\n"
  'a *Phase above 2^60 or NaN is reset to 0.0. The _PAS twins run under the\n'
  "caller's word, round the phase to double and store it at every sample, and\n"
  'do not reset it. A Count of 0 or less does nothing (nor touches *Phase).'),
 ('GenFreq_D_PAS',
  1,
  'void',
  (('double*', 'Phase'),
   ('double', 'PhaseIncrement'),
   ('double*', 'SineOut'),
   ('double*', 'CosineOut'),
   ('int32_t', 'Count')),
  'Table oscillator. One module-wide state (not thread-safe: one thread at a\n'
  'time, never MakeFreq during InitDDS). InitDDS takes three 16-bit values, each\n'
  'in the low half of its argument (the upper half is ignored), and runs under\n'
  "the caller's control word: phase mask 2^AccumulatorBits - 1, index divisor\n"
  '2^(AccumulatorBits - TableBits), 2^TableBits table entries (at most 65536)\n'
  'one step of 2*pi / (2^TableBits - 1) apart, BlockLength samples per block (0\n'
  'means 65536). It keeps the phase accumulator. AccumulatorBits of 63 or more\n'
  "is an invalid operation under the caller's word (masked: an all-ones mask).\n"
  'MakeFreq writes one block to each vector: per sample the accumulator\n'
  'advances by PhaseIncrement (wrapping, masked) and selects the table entry of\n'
  'its top TableBits bits; blocks join without a phase step. Before the first\n'
  'InitDDS the block length is 2048 and the tables hold zeros; while the index\n'
  'divisor is 0 every sample takes entry 0.\n'
  '\n'
  'Computed oscillator: SineOut[i] and CosineOut[i] of *Phase + i *\n'
  'PhaseIncrement (radians); *Phase ends one increment past the last sample.\n'
  'GenFreq_S and GenFreq_D are guarded: the phase stays in extended precision\n'
  "across the block and is written back once; first, under the caller's word,\n"
  'a *Phase above 2^60 or NaN is reset to 0.0. The _PAS twins run under the\n'
  "caller's word, round the phase to double and store it at every sample, and\n"
  'do not reset it. A Count of 0 or less does nothing (nor touches *Phase).'),
 ('Mixer',
  110,
  'void',
  (('int16_t*', 'Src'),
   ('int16_t*', 'CosProduct'),
   ('int16_t*', 'SinProduct'),
   ('int32_t', 'Count')),
  'Mixing with an oscillator at a quarter of the sample rate, in whole groups of\n'
  'four samples from phase 0: CosProduct = x, 0, -x, 0 and SinProduct = 0, x, 0,\n'
  '-x. Zero positions are 0 / +0.0. int16 samples are negated as int32 (exact\n'
  "+32768.0 in float outputs; Mixer's int16 outputs keep -32768).\n"
  'Mixer, dMixer, sMixer: Src holds interleaved pairs, the first of each is x;\n'
  'Count / 8 + 1 groups (one group also for Count 0), none for Count < 0.\n'
  'sQuadModulate, sQuadModulateOLD: Count groups (none when Count <= 0); note\n'
  'that sQuadModulate takes the sine product first.\n'
  'MixerIQ_S_1: Count / 4 groups, none for Count < 0.\n'
  'MixerIQ_S_S_1: (Count & 0xFFFF) / 4 groups; samples are copied and negated\n'
  'bit for bit (the sign bit flips).'),
 ('dMixer',
  109,
  'void',
  (('int16_t*', 'Src'),
   ('double*', 'CosProduct'),
   ('double*', 'SinProduct'),
   ('int32_t', 'Count')),
  'Mixing with an oscillator at a quarter of the sample rate, in whole groups of\n'
  'four samples from phase 0: CosProduct = x, 0, -x, 0 and SinProduct = 0, x, 0,\n'
  '-x. Zero positions are 0 / +0.0. int16 samples are negated as int32 (exact\n'
  "+32768.0 in float outputs; Mixer's int16 outputs keep -32768).\n"
  'Mixer, dMixer, sMixer: Src holds interleaved pairs, the first of each is x;\n'
  'Count / 8 + 1 groups (one group also for Count 0), none for Count < 0.\n'
  'sQuadModulate, sQuadModulateOLD: Count groups (none when Count <= 0); note\n'
  'that sQuadModulate takes the sine product first.\n'
  'MixerIQ_S_1: Count / 4 groups, none for Count < 0.\n'
  'MixerIQ_S_S_1: (Count & 0xFFFF) / 4 groups; samples are copied and negated\n'
  'bit for bit (the sign bit flips).'),
 ('sMixer',
  108,
  'void',
  (('int16_t*', 'Src'), ('float*', 'CosProduct'), ('float*', 'SinProduct'), ('int32_t', 'Count')),
  'Mixing with an oscillator at a quarter of the sample rate, in whole groups of\n'
  'four samples from phase 0: CosProduct = x, 0, -x, 0 and SinProduct = 0, x, 0,\n'
  '-x. Zero positions are 0 / +0.0. int16 samples are negated as int32 (exact\n'
  "+32768.0 in float outputs; Mixer's int16 outputs keep -32768).\n"
  'Mixer, dMixer, sMixer: Src holds interleaved pairs, the first of each is x;\n'
  'Count / 8 + 1 groups (one group also for Count 0), none for Count < 0.\n'
  'sQuadModulate, sQuadModulateOLD: Count groups (none when Count <= 0); note\n'
  'that sQuadModulate takes the sine product first.\n'
  'MixerIQ_S_1: Count / 4 groups, none for Count < 0.\n'
  'MixerIQ_S_S_1: (Count & 0xFFFF) / 4 groups; samples are copied and negated\n'
  'bit for bit (the sign bit flips).'),
 ('sQuadModulate',
  105,
  'void',
  (('int16_t*', 'Src'), ('float*', 'SinProduct'), ('float*', 'CosProduct'), ('int32_t', 'Count')),
  'Mixing with an oscillator at a quarter of the sample rate, in whole groups of\n'
  'four samples from phase 0: CosProduct = x, 0, -x, 0 and SinProduct = 0, x, 0,\n'
  '-x. Zero positions are 0 / +0.0. int16 samples are negated as int32 (exact\n'
  "+32768.0 in float outputs; Mixer's int16 outputs keep -32768).\n"
  'Mixer, dMixer, sMixer: Src holds interleaved pairs, the first of each is x;\n'
  'Count / 8 + 1 groups (one group also for Count 0), none for Count < 0.\n'
  'sQuadModulate, sQuadModulateOLD: Count groups (none when Count <= 0); note\n'
  'that sQuadModulate takes the sine product first.\n'
  'MixerIQ_S_1: Count / 4 groups, none for Count < 0.\n'
  'MixerIQ_S_S_1: (Count & 0xFFFF) / 4 groups; samples are copied and negated\n'
  'bit for bit (the sign bit flips).'),
 ('sQuadModulateOLD',
  104,
  'void',
  (('int16_t*', 'Src'), ('float*', 'CosProduct'), ('float*', 'SinProduct'), ('int32_t', 'Count')),
  'Mixing with an oscillator at a quarter of the sample rate, in whole groups of\n'
  'four samples from phase 0: CosProduct = x, 0, -x, 0 and SinProduct = 0, x, 0,\n'
  '-x. Zero positions are 0 / +0.0. int16 samples are negated as int32 (exact\n'
  "+32768.0 in float outputs; Mixer's int16 outputs keep -32768).\n"
  'Mixer, dMixer, sMixer: Src holds interleaved pairs, the first of each is x;\n'
  'Count / 8 + 1 groups (one group also for Count 0), none for Count < 0.\n'
  'sQuadModulate, sQuadModulateOLD: Count groups (none when Count <= 0); note\n'
  'that sQuadModulate takes the sine product first.\n'
  'MixerIQ_S_1: Count / 4 groups, none for Count < 0.\n'
  'MixerIQ_S_S_1: (Count & 0xFFFF) / 4 groups; samples are copied and negated\n'
  'bit for bit (the sign bit flips).'),
 ('MixerIQ_S_1',
  103,
  'void',
  (('int16_t*', 'Src'), ('float*', 'CosProduct'), ('float*', 'SinProduct'), ('int32_t', 'Count')),
  'Mixing with an oscillator at a quarter of the sample rate, in whole groups of\n'
  'four samples from phase 0: CosProduct = x, 0, -x, 0 and SinProduct = 0, x, 0,\n'
  '-x. Zero positions are 0 / +0.0. int16 samples are negated as int32 (exact\n'
  "+32768.0 in float outputs; Mixer's int16 outputs keep -32768).\n"
  'Mixer, dMixer, sMixer: Src holds interleaved pairs, the first of each is x;\n'
  'Count / 8 + 1 groups (one group also for Count 0), none for Count < 0.\n'
  'sQuadModulate, sQuadModulateOLD: Count groups (none when Count <= 0); note\n'
  'that sQuadModulate takes the sine product first.\n'
  'MixerIQ_S_1: Count / 4 groups, none for Count < 0.\n'
  'MixerIQ_S_S_1: (Count & 0xFFFF) / 4 groups; samples are copied and negated\n'
  'bit for bit (the sign bit flips).'),
 ('MixerIQ_S_S_1',
  102,
  'void',
  (('float*', 'Src'), ('float*', 'CosProduct'), ('float*', 'SinProduct'), ('int32_t', 'Count')),
  'Mixing with an oscillator at a quarter of the sample rate, in whole groups of\n'
  'four samples from phase 0: CosProduct = x, 0, -x, 0 and SinProduct = 0, x, 0,\n'
  '-x. Zero positions are 0 / +0.0. int16 samples are negated as int32 (exact\n'
  "+32768.0 in float outputs; Mixer's int16 outputs keep -32768).\n"
  'Mixer, dMixer, sMixer: Src holds interleaved pairs, the first of each is x;\n'
  'Count / 8 + 1 groups (one group also for Count 0), none for Count < 0.\n'
  'sQuadModulate, sQuadModulateOLD: Count groups (none when Count <= 0); note\n'
  'that sQuadModulate takes the sine product first.\n'
  'MixerIQ_S_1: Count / 4 groups, none for Count < 0.\n'
  'MixerIQ_S_S_1: (Count & 0xFFFF) / 4 groups; samples are copied and negated\n'
  'bit for bit (the sign bit flips).'),
 ('Decimate_16_2',
  12,
  'void',
  (('int32_t', 'Factor'), ('int16_t*', 'Src'), ('int16_t*', 'Dest'), ('int32_t', 'Count')),
  'Dest[j] := Src[j * Factor] for j < Count / Factor, bit for bit; Factor < 1 does nothing.'),
 ('Decimate_32_2',
  11,
  'void',
  (('int32_t', 'Factor'), ('int32_t*', 'Src'), ('int32_t*', 'Dest'), ('int32_t', 'Count')),
  'Dest[j] := Src[j * Factor] for j < Count / Factor, bit for bit; Factor < 1 does nothing.'),
 ('Decimate_S_2',
  10,
  'void',
  (('int32_t', 'Factor'), ('float*', 'Src'), ('float*', 'Dest'), ('int32_t', 'Count')),
  'Dest[j] := Src[j * Factor] for j < Count / Factor, bit for bit; Factor < 1 does nothing.'),
 ('Decimate_D_2',
  9,
  'void',
  (('int32_t', 'Factor'), ('double*', 'Src'), ('double*', 'Dest'), ('int32_t', 'Count')),
  'Dest[j] := Src[j * Factor] for j < Count / Factor, bit for bit; Factor < 1 does nothing.'),
 ('PointAverage_S_2',
  8,
  'void',
  (('float*', 'Src'), ('float*', 'Dest'), ('int32_t', 'SrcCount'), ('int32_t', 'DestCount')),
  'Dest[j] := Src[j * Factor] for j < Count / Factor, bit for bit; Factor < 1 does nothing.\n'
  '\n'
  'Dest[j] := mean of the j-th block of K = SrcCount / DestCount samples. K = 2\n'
  'rounds once per output; other K keep the running sum in Dest[j] (rounded at\n'
  'every addition) and divide it by K (K = 0: 0/0, an invalid operation).\n'
  'DestCount <= 0 does nothing.'),
 ('WeightedAverage',
  7,
  'void',
  (('float*', 'Src'),
   ('float*', 'Dest'),
   ('float*', 'Weights'),
   ('int32_t', 'Rows'),
   ('int32_t', 'Length')),
  'Dest[j] := Src[j * Factor] for j < Count / Factor, bit for bit; Factor < 1 does nothing.\n'
  '\n'
  'Guarded. Dest[n] += Src[m * Length + n] * Weights[m], row m by row, each\n'
  "row's sum rounded to float once. Rows or Length below 1 does nothing.")]
