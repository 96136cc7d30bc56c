{ korva.pas: the KORVA library for Free Pascal and Delphi.

  Every export of korva.h, with the same names, argument order and types.
  On 32-bit Windows the functions are stdcall in KORVA.dll, imported by name,
  or by their fixed ordinals when KORVA_BY_ORDINAL is defined; elsewhere they
  are cdecl in the shared library korva (libkorva.so).

  Vectors are passed as the address of element 0 (for example @Samples[0]);
  int32_t is TKorvaInt32 (LongInt in Free Pascal, Integer in Delphi), uint32_t
  TKorvaUInt32, int16_t SmallInt, float Single, double Double. A procedure
  for CallBack is declared stdcall on 32-bit Windows and cdecl elsewhere,
  like TKorvaProc.

  Written by tools/generate_bindings.py from korva.h; do not edit. }
unit korva;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}

interface

{$IF DEFINED(MSWINDOWS) AND NOT DEFINED(WIN64)}
  {$DEFINE KORVA_STDCALL}
{$IFEND}

const
{$IFDEF KORVA_STDCALL}
  KorvaLibrary = 'KORVA.dll';
{$ELSE}
  KorvaLibrary = 'korva';
{$ENDIF}

type
{$IFDEF FPC}
  TKorvaInt32 = LongInt;
  TKorvaUInt32 = LongWord;
{$ELSE}
  TKorvaInt32 = Integer;
  TKorvaUInt32 = Cardinal;
{$ENDIF}
  PKorvaInt32 = ^TKorvaInt32;
  PKorvaPDouble = ^PDouble;
  { A procedure of the caller, taking no arguments. }
  TKorvaProc = procedure; {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF};

{ Calls Proc once, outside the FPU guard; anything Proc raises passes through. }
procedure CallBack(Proc: TKorvaProc);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 193{$ELSE}name 'CallBack'{$ENDIF};

{ Arithmetic. _1 forms apply a scalar to Vector in place, _2 forms combine A
  into B in place, _3 forms write Dest. Element i of every operand is read
  before Dest[i] (or B[i]) is written, so Dest may be A or B, and A may be B.
  Subtraction subtracts the first operand from the second. }
procedure Negate_S(Vector: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 93{$ELSE}name 'Negate_S'{$ENDIF};

{ Vector[i] := (-Vector[i]) / Divisor }
procedure NegateAndDiv_S_1(Divisor: Single; Vector: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 92{$ELSE}name 'NegateAndDiv_S_1'{$ENDIF};

{ Vector[i] := (-Vector[i]) * Factor }
procedure NegateAndMpy_S_1(Factor: Single; Vector: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 91{$ELSE}name 'NegateAndMpy_S_1'{$ENDIF};

{ int16 products keep their low 16 bits (they wrap, no saturation). }
procedure Mpy_16_1(Scale: SmallInt; Vector: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 90{$ELSE}name 'Mpy_16_1'{$ENDIF};
procedure Mpy_16_2(A: PSmallInt; B: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 89{$ELSE}name 'Mpy_16_2'{$ENDIF};
procedure Mpy_16_3(A: PSmallInt; B: PSmallInt; Dest: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 88{$ELSE}name 'Mpy_16_3'{$ENDIF};

{ Guarded. }
procedure Mpy_S_1(Scale: Single; Vector: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 87{$ELSE}name 'Mpy_S_1'{$ENDIF};
procedure Mpy_S_2(A: PSingle; B: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 86{$ELSE}name 'Mpy_S_2'{$ENDIF};
procedure Mpy_S_3(A: PSingle; B: PSingle; Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 85{$ELSE}name 'Mpy_S_3'{$ENDIF};
procedure Mpy_D_1(Scale: Double; Vector: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 84{$ELSE}name 'Mpy_D_1'{$ENDIF};
procedure Mpy_D_2(A: PDouble; B: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 83{$ELSE}name 'Mpy_D_2'{$ENDIF};
procedure Mpy_D_3(A: PDouble; B: PDouble; Dest: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 82{$ELSE}name 'Mpy_D_3'{$ENDIF};

{ Guarded. }
procedure Add_S_1(Scalar: Single; Vector: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 81{$ELSE}name 'Add_S_1'{$ENDIF};
procedure Add_S_2(A: PSingle; B: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 80{$ELSE}name 'Add_S_2'{$ENDIF};
procedure Add_S_3(A: PSingle; B: PSingle; Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 79{$ELSE}name 'Add_S_3'{$ENDIF};
procedure Add_D_1(Scalar: Double; Vector: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 78{$ELSE}name 'Add_D_1'{$ENDIF};
procedure Add_D_2(A: PDouble; B: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 77{$ELSE}name 'Add_D_2'{$ENDIF};
procedure Add_D_3(A: PDouble; B: PDouble; Dest: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 76{$ELSE}name 'Add_D_3'{$ENDIF};

{ Vector[i] - Scalar; B[i] - A[i]; Dest[i] := B[i] - A[i]. }
procedure Sub_S_1(Scalar: Single; Vector: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 75{$ELSE}name 'Sub_S_1'{$ENDIF};
procedure Sub_S_2(A: PSingle; B: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 74{$ELSE}name 'Sub_S_2'{$ENDIF};
procedure Sub_S_3(A: PSingle; B: PSingle; Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 73{$ELSE}name 'Sub_S_3'{$ENDIF};

{ Cursor multiplications: each cursor is the address of the caller's pointer
  variable, which is read anew for every element and advanced by one element
  after it. With Count >= 1 each variable ends Count elements further on; with
  Count <= 0 they are unchanged. A variable passed for more than one cursor of
  dbMpy3 advances one element per element, like the others. }
procedure dbMpy1(Scale: Double; Cursor: PKorvaPDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 101{$ELSE}name 'dbMpy1'{$ENDIF};
procedure dbMpy3(CursorA: PKorvaPDouble; CursorB: PKorvaPDouble; CursorDest: PKorvaPDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 100{$ELSE}name 'dbMpy3'{$ENDIF};

{ ==== Element-wise functions ==== }

{ _1 forms replace Vector[i] in place; _2 forms write Dest[i] from Src[i], and
  Dest may be Src. }

{ Absolute value. The integer forms wrap: -32768 and -2147483648 stay as they
  are. The float forms clear the sign bit through the x87 unit, so a
  signalling NaN comes back quiet (and raises invalid where unmasked). }
procedure Abs_Int16_1(Vector: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 183{$ELSE}name 'Abs_Int16_1'{$ENDIF};
procedure Abs_Int32_1(Vector: PKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 182{$ELSE}name 'Abs_Int32_1'{$ENDIF};
procedure Abs_S_1(Vector: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 181{$ELSE}name 'Abs_S_1'{$ENDIF};
procedure Abs_D_1(Vector: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 180{$ELSE}name 'Abs_D_1'{$ENDIF};
procedure Abs_Int16_2(Src: PSmallInt; Dest: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 179{$ELSE}name 'Abs_Int16_2'{$ENDIF};
procedure Abs_Int32_2(Src: PKorvaInt32; Dest: PKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 178{$ELSE}name 'Abs_Int32_2'{$ENDIF};
procedure Abs_S_2(Src: PSingle; Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 177{$ELSE}name 'Abs_S_2'{$ENDIF};
procedure Abs_D_2(Src: PDouble; Dest: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 176{$ELSE}name 'Abs_D_2'{$ENDIF};

{ Base-10 logarithm. Guarded: +0, -0 and NaN stay as they are, a negative
  element becomes NaN. The _PAS/_Pas forms replace only elements above 0; the
  _2 forms write Dest[i] only where Src[i] is above 0. Those compare ordered:
  a NaN raises invalid where unmasked. The _2 forms read Count as unsigned;
  0 or a value of 2^31 or more does nothing. }
procedure Log10_S_1(Vector: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 64{$ELSE}name 'Log10_S_1'{$ENDIF};
procedure Log10_D_1(Vector: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 61{$ELSE}name 'Log10_D_1'{$ENDIF};
procedure Log10_S_1_PAS(Vector: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 63{$ELSE}name 'Log10_S_1_PAS'{$ENDIF};
procedure Log10_D_1_Pas(Vector: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 60{$ELSE}name 'Log10_D_1_Pas'{$ENDIF};
procedure Log10_S_2(Src: PSingle; Dest: PSingle; Count: TKorvaUInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 62{$ELSE}name 'Log10_S_2'{$ENDIF};
procedure Log10_D_2(Src: PDouble; Dest: PDouble; Count: TKorvaUInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 59{$ELSE}name 'Log10_D_2'{$ENDIF};

{ Guarded. Sine and cosine of the x87 unit, in radians. An argument of
  magnitude 2^63 or more is out of range: SIN_S_1 and COS_S_1 leave it,
  SinCos_S_1 stores it in CosineOut[i] and NaN in Vector[i]. SinCos_S_1 stores
  the cosine first, so with CosineOut equal to Vector the sine remains. }
procedure SIN_S_1(Vector: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 58{$ELSE}name 'SIN_S_1'{$ENDIF};
procedure COS_S_1(Vector: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 57{$ELSE}name 'COS_S_1'{$ENDIF};
procedure SinCos_S_1(Vector: PSingle; CosineOut: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 56{$ELSE}name 'SinCos_S_1'{$ENDIF};

{ Square root (sqrt(-0) is -0; a negative element raises invalid where unmasked) and square. }
procedure Sqrt_S_1(Vector: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 72{$ELSE}name 'Sqrt_S_1'{$ENDIF};
procedure Sqrt_D_1(Vector: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 70{$ELSE}name 'Sqrt_D_1'{$ENDIF};
procedure Sqrt_S_2(Src: PSingle; Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 71{$ELSE}name 'Sqrt_S_2'{$ENDIF};
procedure Sqrt_D_2(Src: PDouble; Dest: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 69{$ELSE}name 'Sqrt_D_2'{$ENDIF};
procedure Sqr_S_1(Vector: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 68{$ELSE}name 'Sqr_S_1'{$ENDIF};
procedure Sqr_D_1(Vector: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 66{$ELSE}name 'Sqr_D_1'{$ENDIF};
procedure Sqr_S_2(Src: PSingle; Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 67{$ELSE}name 'Sqr_S_2'{$ENDIF};
procedure Sqr_D_2(Src: PDouble; Dest: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 65{$ELSE}name 'Sqr_D_2'{$ENDIF};

{ ==== Sums and products ==== }

{ Sums of Vector[0 .. Count-1]. The integer sum wraps modulo 2^32; the other
  compiled sums keep a running sum of their result type, rounded after every
  addition (Sum_Int32_1 adds int32 elements to a float running sum). A count
  of 0 or less returns 0. }
function Sum_Int16_1(Vector: PSmallInt; Count: TKorvaInt32): TKorvaInt32;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 139{$ELSE}name 'Sum_Int16_1'{$ENDIF};
function Sum_Int32_1(Vector: PKorvaInt32; Count: TKorvaInt32): Single;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 138{$ELSE}name 'Sum_Int32_1'{$ENDIF};
function Sum_S_1_PAS(Vector: PSingle; Count: TKorvaInt32): Single;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 135{$ELSE}name 'Sum_S_1_PAS'{$ENDIF};
function Sum_D_1(Vector: PDouble; Count: TKorvaInt32): Double;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 134{$ELSE}name 'Sum_D_1'{$ENDIF};

{ Guarded. An extended-precision sum of the elements, their squares or the
  products A[i] * B[i], rounded once to the result type. With a count of 0 or
  less they read nothing and return 0. }
function Sum_S_1(Vector: PSingle; Count: TKorvaInt32): Single;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 137{$ELSE}name 'Sum_S_1'{$ENDIF};
function Sum_SD_1(Vector: PSingle; Count: TKorvaInt32): Double;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 136{$ELSE}name 'Sum_SD_1'{$ENDIF};
function SumSqrs_S_1(Vector: PSingle; Count: TKorvaInt32): Double;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 54{$ELSE}name 'SumSqrs_S_1'{$ENDIF};
function MAC_S_2(A: PSingle; B: PSingle; Count: TKorvaInt32): Double;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 55{$ELSE}name 'MAC_S_2'{$ENDIF};

{ Range sums over Vector[First .. Last], Last inclusive.
  dSumVector, iSumVector: Vector[First] plus the elements after it up to Last;
  Vector[First] is read, and is the result, when Last <= First.
  sVectorSum: every element of the range into *Sum (0 when Last < First).
  sSumVector, dSumVector2: every second element from First into *Sum (0 when
  Last < First, nothing read).
  dSumVector2a: as dSumVector2 but in extended precision under the caller's
  control word, rounded once; Vector[First] is added even when Last < First.
  The functions with a Sum set it to 0 first; the running sum of sVectorSum,
  sSumVector and dSumVector2 is kept in it. }
function dSumVector(Vector: PDouble; First: TKorvaInt32; Last: TKorvaInt32): Double;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 132{$ELSE}name 'dSumVector'{$ENDIF};
function iSumVector(Vector: PKorvaInt32; First: TKorvaInt32; Last: TKorvaInt32): TKorvaInt32;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 133{$ELSE}name 'iSumVector'{$ENDIF};
procedure sVectorSum(Vector: PSingle; First: TKorvaInt32; Last: TKorvaInt32; Sum: PSingle);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 129{$ELSE}name 'sVectorSum'{$ENDIF};
procedure sSumVector(Vector: PSingle; First: TKorvaInt32; Last: TKorvaInt32; Sum: PSingle);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 130{$ELSE}name 'sSumVector'{$ENDIF};
procedure dSumVector2(Vector: PDouble; First: TKorvaInt32; Last: TKorvaInt32; Sum: PDouble);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 131{$ELSE}name 'dSumVector2'{$ENDIF};
procedure dSumVector2a(Vector: PDouble; First: TKorvaInt32; Last: TKorvaInt32; Sum: PDouble);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 115{$ELSE}name 'dSumVector2a'{$ENDIF};

{ ==== Extremes and thresholds ==== }

{ Searches. Each starts from a fixed best value and takes an element only when
  it beats the best so far strictly, so an empty vector (Count <= 0) gives the
  starting value and of equal elements the first one is taken. Floats compare
  on the x87 unit, ordered: a NaN is never greater and always less, and any
  comparison with a NaN is an invalid operation (raised where unmasked). }

{ Largest value, from 0 (+0.0). NaNs are never taken. }
function MaxValue_16(Vector: PSmallInt; Count: TKorvaInt32): SmallInt;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 167{$ELSE}name 'MaxValue_16'{$ENDIF};
function MaxValue_32(Vector: PKorvaInt32; Count: TKorvaInt32): TKorvaInt32;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 166{$ELSE}name 'MaxValue_32'{$ENDIF};
function MaxValue_S(Vector: PSingle; Count: TKorvaInt32): Single;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 165{$ELSE}name 'MaxValue_S'{$ENDIF};
function MaxValue_D(Vector: PDouble; Count: TKorvaInt32): Double;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 164{$ELSE}name 'MaxValue_D'{$ENDIF};

{ Largest magnitude, from 0 (+0.0). The magnitude of -32768 or -2147483648
  counts as 32767 or 2147483647. MaxValueAbs_D holds its best as a float
  rounded to nearest, whatever the caller's rounding (a magnitude beyond the
  float range overflows: +infinity where masked, raised where unmasked), and
  compares later magnitudes with that. }
function MaxValueAbs_Int16(Vector: PSmallInt; Count: TKorvaInt32): SmallInt;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 163{$ELSE}name 'MaxValueAbs_Int16'{$ENDIF};
function MaxValueAbs_Int32(Vector: PKorvaInt32; Count: TKorvaInt32): TKorvaInt32;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 162{$ELSE}name 'MaxValueAbs_Int32'{$ENDIF};
function MaxValueAbs_S(Vector: PSingle; Count: TKorvaInt32): Single;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 161{$ELSE}name 'MaxValueAbs_S'{$ENDIF};
function MaxValueAbs_D(Vector: PDouble; Count: TKorvaInt32): Single;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 160{$ELSE}name 'MaxValueAbs_D'{$ENDIF};

{ Index of the first largest value, from -32767, -2147483648 or the smallest
  positive float at index 0: 0 when no element exceeds that. }
function MaxIndex_16(Vector: PSmallInt; Count: TKorvaInt32): TKorvaInt32;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 159{$ELSE}name 'MaxIndex_16'{$ENDIF};
function MaxIndex_32(Vector: PKorvaInt32; Count: TKorvaInt32): TKorvaInt32;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 158{$ELSE}name 'MaxIndex_32'{$ENDIF};
function MaxIndex_S(Vector: PSingle; Count: TKorvaInt32): TKorvaInt32;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 157{$ELSE}name 'MaxIndex_S'{$ENDIF};
function MaxIndex_D(Vector: PDouble; Count: TKorvaInt32): TKorvaInt32;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 156{$ELSE}name 'MaxIndex_D'{$ENDIF};

{ Smallest magnitude as a float, from 32767, 2147483647, 3.4e38 or 1.7e308;
  converted to the nearest float, whatever the caller's rounding. A NaN
  element becomes the best and the next magnitude replaces it. The magnitude
  of -32768 or -2147483648 counts as 32767 or 2147483647 (never below the
  start). MinValueAbs_D overflows converting a best beyond the float range,
  including the start when Count <= 0: +infinity where masked, raised where
  unmasked. }
function MinValueAbs_Int16(Vector: PSmallInt; Count: TKorvaInt32): Single;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 155{$ELSE}name 'MinValueAbs_Int16'{$ENDIF};
function MinValueAbs_Int32(Vector: PKorvaInt32; Count: TKorvaInt32): Single;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 154{$ELSE}name 'MinValueAbs_Int32'{$ENDIF};
function MinValueAbs_S(Vector: PSingle; Count: TKorvaInt32): Single;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 153{$ELSE}name 'MinValueAbs_S'{$ENDIF};
function MinValueAbs_D(Vector: PDouble; Count: TKorvaInt32): Single;
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 152{$ELSE}name 'MinValueAbs_D'{$ENDIF};

{ Thresholds, in place. Elements strictly below (LowThresh) or above
  (HiThresh) Threshold become Replacement, copied bit for bit; by the
  comparison rule LowThresh replaces NaN elements (all of them when Threshold
  is NaN) and HiThresh keeps them. }
procedure LowThresh_Int16_1(Vector: PSmallInt; Threshold: SmallInt; Replacement: SmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 151{$ELSE}name 'LowThresh_Int16_1'{$ENDIF};
procedure LowThresh_Int32_1(Vector: PKorvaInt32; Threshold: TKorvaInt32; Replacement: TKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 150{$ELSE}name 'LowThresh_Int32_1'{$ENDIF};
procedure LowThresh_S_1(Vector: PSingle; Threshold: Single; Replacement: Single; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 149{$ELSE}name 'LowThresh_S_1'{$ENDIF};
procedure LowThresh_D_1(Vector: PDouble; Threshold: Double; Replacement: Double; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 148{$ELSE}name 'LowThresh_D_1'{$ENDIF};

{ Elements strictly below Threshold (NaNs too) become Fraction * x, in
  extended precision under the caller's control word: rounded to the float
  type, or for integers truncated toward zero to 64 bits, of which the low 16
  or 32 bits are stored (a large Fraction wraps; a NaN or out-of-range product
  is an invalid operation and stores 0 where masked). }
procedure LowThreshFract_Int16_1(Vector: PSmallInt; Threshold: SmallInt; Fraction: Single; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 147{$ELSE}name 'LowThreshFract_Int16_1'{$ENDIF};
procedure LowThreshFract_Int32_1(Vector: PKorvaInt32; Threshold: TKorvaInt32; Fraction: Single; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 146{$ELSE}name 'LowThreshFract_Int32_1'{$ENDIF};
procedure LowThreshFract_S_1(Vector: PSingle; Threshold: Single; Fraction: Single; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 145{$ELSE}name 'LowThreshFract_S_1'{$ENDIF};
procedure LowThreshFract_D_1(Vector: PDouble; Threshold: Double; Fraction: Double; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 144{$ELSE}name 'LowThreshFract_D_1'{$ENDIF};
procedure HiThresh_Int16_1(Vector: PSmallInt; Threshold: SmallInt; Replacement: SmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 143{$ELSE}name 'HiThresh_Int16_1'{$ENDIF};
procedure HiThresh_Int32_1(Vector: PKorvaInt32; Threshold: TKorvaInt32; Replacement: TKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 142{$ELSE}name 'HiThresh_Int32_1'{$ENDIF};
procedure HiThresh_S_1(Vector: PSingle; Threshold: Single; Replacement: Single; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 141{$ELSE}name 'HiThresh_S_1'{$ENDIF};
procedure HiThresh_D_1(Vector: PDouble; Threshold: Double; Replacement: Double; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 140{$ELSE}name 'HiThresh_D_1'{$ENDIF};

{ ==== Fill, copy and shift ==== }

{ Elements are moved and stored as bit patterns, unchanged: NaN payloads,
  signalling NaNs and -0.0 included. Sources and destinations of a copy must
  not overlap. }

{ Vec[k + 1] := Vec[k] for k = Count - 1 down to 0: Vec holds Count + 1
  elements, and Vec[0] keeps its value. }
procedure ShiftVectorRight_Int16_1(Vec: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 189{$ELSE}name 'ShiftVectorRight_Int16_1'{$ENDIF};
procedure ShiftVectorRight_Int32_1(Vec: PKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 188{$ELSE}name 'ShiftVectorRight_Int32_1'{$ENDIF};
procedure ShiftVectorRight_S_1(Vec: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 187{$ELSE}name 'ShiftVectorRight_S_1'{$ENDIF};
procedure ShiftVectorRight_D_1(Vec: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 184{$ELSE}name 'ShiftVectorRight_D_1'{$ENDIF};

{ Vec[i] := Vec[i - Shift] for i = Count - 1 down to Shift; Vec[0] ...
  Vec[Shift - 1] keep their values. Nothing happens when Shift >= Count or
  Shift < 0. }
procedure ShiftRight_S_1(Vec: PSingle; Shift: TKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 186{$ELSE}name 'ShiftRight_S_1'{$ENDIF};

{ Guarded. The same result as ShiftRight_S_1, moved in blocks of 16; Count -
  Shift must be a positive multiple of 16 and Shift >= 0, otherwise nothing is
  touched. }
procedure ShiftRight_S_1_FPU(Vec: PSingle; Shift: TKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 185{$ELSE}name 'ShiftRight_S_1_FPU'{$ENDIF};

{ Copies Count bytes (not elements): an odd Count copies the low byte of the
  last element. }
procedure Copy_16(Src: PSmallInt; Dest: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 127{$ELSE}name 'Copy_16'{$ENDIF};

{ Block forms: Copy_S and Zero_S_1 handle the first 16 * floor(Count / 16)
  elements and leave the remainder alone (below 16 they touch no memory).
  They are not guarded: they leave the control word alone and clear the x87
  exception flags on entry and before they return. The _2 forms do the same
  for A and then for B. }
procedure Copy_S(Src: PSingle; Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 128{$ELSE}name 'Copy_S'{$ENDIF};
procedure Copy_S_2(SrcA: PSingle; SrcB: PSingle; DestA: PSingle; DestB: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 125{$ELSE}name 'Copy_S_2'{$ENDIF};

{ Dest[i] := the element at Src - i: Src is the address of the last source
  element, read backwards. }
procedure CopyRev_S(Src: PSingle; Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 126{$ELSE}name 'CopyRev_S'{$ENDIF};

{ Zeros are all-zero patterns (+0.0 for floats). }
procedure Zero_16_2(DestA: PSmallInt; DestB: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 124{$ELSE}name 'Zero_16_2'{$ENDIF};
procedure Zero_S_1(Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 123{$ELSE}name 'Zero_S_1'{$ENDIF};
procedure Zero_S_2(DestA: PSingle; DestB: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 122{$ELSE}name 'Zero_S_2'{$ENDIF};
procedure Zero_D_2(DestA: PDouble; DestB: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 121{$ELSE}name 'Zero_D_2'{$ENDIF};

{ Every element := Value, bit for bit; note the count comes before the value.
  SetMemory_Int16 stores the low 16 bits of Value. }
procedure SetMemory_Int16(Dest: PSmallInt; Count: TKorvaInt32; Value: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 120{$ELSE}name 'SetMemory_Int16'{$ENDIF};
procedure SetMemory_Int32(Dest: PKorvaInt32; Count: TKorvaInt32; Value: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 119{$ELSE}name 'SetMemory_Int32'{$ENDIF};
procedure SetMemory_S(Dest: PSingle; Count: TKorvaInt32; Value: Single);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 118{$ELSE}name 'SetMemory_S'{$ENDIF};
procedure SetMemory_D(Dest: PDouble; Count: TKorvaInt32; Value: Double);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 117{$ELSE}name 'SetMemory_D'{$ENDIF};

{ A ramp from Start towards Stop: Step := (Stop - Start) / Count in extended
  precision, rounded to float; Dest[0] := Start, bit for bit; then Dest[i] :=
  Dest[i - 1] + Step, rounded to the nearest float when stored (whatever the
  caller's rounding, which rounds the sum itself), so rounding errors
  accumulate. The division is by Count: Stop itself is one step past the
  last element. Count < 1 computes and writes nothing. }
procedure VectorRamp_S_1(Start: Single; Stop: Single; Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 116{$ELSE}name 'VectorRamp_S_1'{$ENDIF};

{ ==== Interleave, split and merge ==== }

{ Interleaved vectors hold pairs: element 2i is the first channel (A) of pair
  i, element 2i + 1 the second (B). Values move unchanged; sources and
  destinations must not overlap. Count is in pairs, except for
  DeInterlace_S_2. }
procedure DeInterlace_16_2(Src: PSmallInt; DestA: PSmallInt; DestB: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 175{$ELSE}name 'DeInterlace_16_2'{$ENDIF};
procedure DeInterlace_32_2(Src: PKorvaInt32; DestA: PKorvaInt32; DestB: PKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 174{$ELSE}name 'DeInterlace_32_2'{$ENDIF};
procedure DeInterlace_D_2(Src: PDouble; DestA: PDouble; DestB: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 172{$ELSE}name 'DeInterlace_D_2'{$ENDIF};
procedure Interlace_16_2(SrcA: PSmallInt; SrcB: PSmallInt; Dest: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 171{$ELSE}name 'Interlace_16_2'{$ENDIF};
procedure Interlace_32_2(SrcA: PKorvaInt32; SrcB: PKorvaInt32; Dest: PKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 170{$ELSE}name 'Interlace_32_2'{$ENDIF};
procedure Interlace_D_2(SrcA: PDouble; SrcB: PDouble; Dest: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 168{$ELSE}name 'Interlace_D_2'{$ENDIF};

{ Guarded, in blocks of eight through the x87 registers: a signalling NaN
  arrives as its quiet NaN, every other value unchanged, and a remainder is
  left alone. DeInterlace_S_2 counts the values of Src (twice the pairs) and
  handles 8 * floor(Count / 8) of them; Interlace_S_2 counts pairs and joins
  8 * floor(Count / 8) of them. Below 8 they touch no memory. }
procedure DeInterlace_S_2(Src: PSingle; DestA: PSingle; DestB: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 173{$ELSE}name 'DeInterlace_S_2'{$ENDIF};
procedure Interlace_S_2(SrcA: PSingle; SrcB: PSingle; Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 169{$ELSE}name 'Interlace_S_2'{$ENDIF};

{ Split and merge: Src or Dest is interleaved int16 pairs (element 2i the
  first channel, 2i + 1 the second), Count counts pairs. Stereo selects two
  channels only when it is exactly 1. The destinations must not overlap the
  sources. }

{ DestA[i] := Src[2i], DestB[i] := Src[2i + 1], converted exactly. }
procedure SplitVector(Src: PSmallInt; DestA: PDouble; DestB: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 114{$ELSE}name 'SplitVector'{$ENDIF};
procedure sSplitVector(Src: PSmallInt; DestA: PSingle; DestB: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 113{$ELSE}name 'sSplitVector'{$ENDIF};

{ One channel: only DestA is written; Src is still read as pairs. }
procedure wSplitVector(Src: PSmallInt; DestA: PSmallInt; DestB: PSmallInt; Count: TKorvaInt32; Stereo: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 112{$ELSE}name 'wSplitVector'{$ENDIF};
procedure i32SplitVector(Src: PSmallInt; DestA: PKorvaInt32; DestB: PKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 111{$ELSE}name 'i32SplitVector'{$ENDIF};

{ Dest[2i] := SrcA[i], Dest[2i + 1] := SrcB[i]. One channel: both from SrcA. }
procedure MergeVector(SrcA: PSmallInt; SrcB: PSmallInt; Dest: PSmallInt; Count: TKorvaInt32; Stereo: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 107{$ELSE}name 'MergeVector'{$ENDIF};

{ Each float truncated toward zero to a 64-bit integer, of which the low 16
  bits are stored (it wraps, no clipping); a NaN, an infinity or a magnitude
  of 2^63 or more is an invalid operation, storing 0 where masked. One
  channel: only Dest[2i] is written, from SrcA. }
procedure sMergeVector(SrcA: PSingle; SrcB: PSingle; Dest: PSmallInt; Count: TKorvaInt32; Stereo: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 106{$ELSE}name 'sMergeVector'{$ENDIF};

{ ==== Sample-format conversion ==== }

{ Dest[i] := Src[i] converted, for i < Count; Src and Dest must not overlap.
  Values the destination cannot hold are replaced by sign, whatever the
  exception masks: 32767 / -32767 for int16 (-32768 itself is kept),
  2147483647 / -2147483648 for int32, the float 3.4e38 (0x7F7FC99E) / -3.4e38
  for float32. Rounding to nearest (ties to even) ignores the caller's
  rounding control. }

{ Exact. }
procedure Int16ToFloat_S_2(Src: PSmallInt; Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 49{$ELSE}name 'Int16ToFloat_S_2'{$ENDIF};
procedure Int16ToDouble_D_2(Src: PSmallInt; Dest: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 48{$ELSE}name 'Int16ToDouble_D_2'{$ENDIF};
procedure Int32ToDouble_D_2(Src: PKorvaInt32; Dest: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 46{$ELSE}name 'Int32ToDouble_D_2'{$ENDIF};

{ Rounded to nearest. }
procedure Int32ToFloat_S_2(Src: PKorvaInt32; Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 47{$ELSE}name 'Int32ToFloat_S_2'{$ENDIF};

{ Truncated toward zero, replaced outside the range. A NaN is an invalid
  operation; where masked it stores 0. }
procedure FloatToInt16_S_2(Src: PSingle; Dest: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 45{$ELSE}name 'FloatToInt16_S_2'{$ENDIF};
procedure FloatToInt32_S_2(Src: PSingle; Dest: PKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 44{$ELSE}name 'FloatToInt32_S_2'{$ENDIF};

{ Exact; a signalling NaN is an invalid operation and arrives quiet. }
procedure SingleToDouble_D_2(Src: PSingle; Dest: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 43{$ELSE}name 'SingleToDouble_D_2'{$ENDIF};

{ Rounded to nearest, replaced outside the range. A NaN is an invalid
  operation; where masked it stores the negative replacement. }
procedure DoubleToInt16_D_2(Src: PDouble; Dest: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 42{$ELSE}name 'DoubleToInt16_D_2'{$ENDIF};
procedure DoubleToInt32_D_2(Src: PDouble; Dest: PKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 41{$ELSE}name 'DoubleToInt32_D_2'{$ENDIF};

{ Rounded to nearest; finite values of magnitude 2^128 - 2^103 or more are
  replaced, infinities and NaNs stay (a signalling NaN as for
  SingleToDouble_D_2). }
procedure DoubleToSingle_D_2(Src: PDouble; Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 40{$ELSE}name 'DoubleToSingle_D_2'{$ENDIF};

{ ==== FFT lookup tables ==== }

{ Tables for FFT_S_2 and FFT_D_2 of N = 2^L points: MakeReverseBitsLUT with
  Bits = L and MakeSinCosLUT_S or _D with Count = L, built once per length. }

{ BitReverseLUT[i] := i with its lowest Bits bits reversed, for i = 0 ...
  2^Bits - 1. Bits <= 0 writes the single entry 0; Bits > 30 writes nothing. }
procedure MakeReverseBitsLUT(BitReverseLUT: PKorvaInt32; Bits: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 192{$ELSE}name 'MakeReverseBitsLUT'{$ENDIF};

{ For s = 1 ... Count: CosLUT[s] := cos(2 pi / 2^s), NegSinLUT[s] :=
  -sin(2 pi / 2^s), from the x87 unit's cosine and sine of pi / 2^(s-1) with
  pi cut to 64 bits. Entry 0 is not written, so each table needs Count + 1
  elements. Where the exact value is 0 a residue below 1e-15 is stored.
  Note the order: the sine table comes first here, second in the transforms. }
procedure MakeSinCosLUT_S(NegSinLUT: PSingle; CosLUT: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 191{$ELSE}name 'MakeSinCosLUT_S'{$ENDIF};
procedure MakeSinCosLUT_D(NegSinLUT: PDouble; CosLUT: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 190{$ELSE}name 'MakeSinCosLUT_D'{$ENDIF};

{ ==== Complex FFT ==== }

{ Radix-2 decimation-in-time transform of N = 2^Log2N complex points held as
  separate real and imaginary vectors: Dst[k] := sum over n of
  Src[n] * e^(-j 2 pi n k / N), unscaled, in natural order. Out of place: the
  destination must not overlap the source. With NegSinLUT negated (a +sin
  table) the same call computes the inverse without the factor 1/N.
  The twiddle factor of each stage is advanced by repeated multiplication with
  the stage's step, rounded to the element type at every step, so results
  carry that recurrence's rounding. FFT_S_2 serves up to Log2N 14 (16384
  points) as hosts expect and stays correct beyond; FFT_D_2 up to Log2N 30.
  A mismatched N, Log2N or table never makes a call touch anything outside
  the N elements of each vector and table entries 1 ... Log2N: a
  BitReverseLUT entry outside 0 ... N - 1 copies nothing, and a butterfly
  whose partner would lie past element N - 1 is left out. N <= 0 writes
  nothing. }
procedure FFT_S_2(SrcRe: PSingle; SrcIm: PSingle; DstRe: PSingle; DstIm: PSingle; N: TKorvaInt32; Log2N: TKorvaInt32; BitReverseLUT: PKorvaInt32; CosLUT: PSingle; NegSinLUT: PSingle);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 39{$ELSE}name 'FFT_S_2'{$ENDIF};
procedure FFT_D_2(SrcRe: PDouble; SrcIm: PDouble; DstRe: PDouble; DstIm: PDouble; N: TKorvaInt32; Log2N: TKorvaInt32; BitReverseLUT: PKorvaInt32; CosLUT: PDouble; NegSinLUT: PDouble);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 38{$ELSE}name 'FFT_D_2'{$ENDIF};

{ 2048 points with the tables built into the library (15-digit constants);
  bit for bit FFT_S_2 or FFT_D_2 with N 2048, Log2N 11 and those tables. }
procedure FFT_2048_S_2(SrcRe: PSingle; SrcIm: PSingle; DstRe: PSingle; DstIm: PSingle);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 23{$ELSE}name 'FFT_2048_S_2'{$ENDIF};
procedure FFT_2048_D_2(SrcRe: PDouble; SrcIm: PDouble; DstRe: PDouble; DstIm: PDouble);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 22{$ELSE}name 'FFT_2048_D_2'{$ENDIF};

{ ==== Real FFT ==== }

{ Finishing step of a real transform of N samples x, in place on Re, Im of N
  elements. On entry elements 0 ... N/2-1 hold the N/2-point transform of
  x[2n] + j*x[2n+1]; on return all N bins hold the N-point spectrum of x
  (forward, unscaled), the imaginary parts of bins 0 and N/2 exactly +0.
  Elements N/2 ... N-1 are overwritten without being read. N is a power of
  two; with N < 2 nothing is written. Reserved is not read.
  FFT_Real_S_1 splits under the caller's control word and runs its last
  butterfly stage guarded, in extended precision throughout. }
procedure FFT_Real_S_1(Re: PSingle; Im: PSingle; N: TKorvaInt32; Reserved: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 27{$ELSE}name 'FFT_Real_S_1'{$ENDIF};
procedure FFT_Real_D_1(Re: PDouble; Im: PDouble; N: TKorvaInt32; Reserved: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 26{$ELSE}name 'FFT_Real_D_1'{$ENDIF};

{ The even/odd split of the finishing step alone: afterwards bins 0 ... N/2-1
  hold the transform of the even samples and N/2 ... N-1 that of the odd
  ones, except bins 0, N/4, N/2 and 3N/4, which keep what they held. Nothing
  is written for N < 8. }
procedure FFT_Real_Decomposition_S_1_P(Re: PSingle; Im: PSingle; N: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 25{$ELSE}name 'FFT_Real_Decomposition_S_1_P'{$ENDIF};
procedure FFT_Real_Decomposition_D_1_P(Re: PDouble; Im: PDouble; N: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 24{$ELSE}name 'FFT_Real_Decomposition_D_1_P'{$ENDIF};

{ Negative frequencies by conjugate symmetry, N = 2^Log2N: bin N-k := the
  conjugate of bin k for k = 1 ... N/2-1, copied and sign-flipped bit for bit.
  Bins 0 and N/2 are not touched. All four write the same bins with the same
  values; Log2N outside 0 ... 30 (0 ... 15 for MakeNegFreq_D_1_P) does nothing.
  MakeNegFreq_S_1_P is guarded. }
procedure MakeNegFreq_S_1(Re: PSingle; Im: PSingle; Log2N: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 31{$ELSE}name 'MakeNegFreq_S_1'{$ENDIF};
procedure MakeNegFreq_D_1(Re: PDouble; Im: PDouble; Log2N: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 30{$ELSE}name 'MakeNegFreq_D_1'{$ENDIF};
procedure MakeNegFreq_S_1_P(Re: PSingle; Im: PSingle; Log2N: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 29{$ELSE}name 'MakeNegFreq_S_1_P'{$ENDIF};
procedure MakeNegFreq_D_1_P(Re: PDouble; Im: PDouble; Log2N: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 28{$ELSE}name 'MakeNegFreq_D_1_P'{$ENDIF};

{ ==== Spectrum conversion ==== }

{ Polar form: Magnitude := sqrt(Re^2 + Im^2), rounded once; Angle := the x87
  arctangent of Im over Re, in -pi ... pi (pi for a negative Re with Im +0,
  -pi with Im -0). Back: Re := cos(Angle) * Magnitude, Im := sin(Angle) *
  Magnitude, cosine and sine evaluated separately (an angle of magnitude 2^63
  or more is beyond their range and is taken as its own cosine and sine).
  Both inputs of element i are read before its outputs are written, so the
  conversions may run in place. }
procedure CartToPolar_S_2(Re: PSingle; Im: PSingle; Magnitude: PSingle; Angle: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 53{$ELSE}name 'CartToPolar_S_2'{$ENDIF};
procedure CartToPolar_D_2(Re: PDouble; Im: PDouble; Magnitude: PDouble; Angle: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 52{$ELSE}name 'CartToPolar_D_2'{$ENDIF};
procedure PolarToCart_S_2(Magnitude: PSingle; Angle: PSingle; Re: PSingle; Im: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 51{$ELSE}name 'PolarToCart_S_2'{$ENDIF};
procedure PolarToCart_D_2(Magnitude: PDouble; Angle: PDouble; Re: PDouble; Im: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 50{$ELSE}name 'PolarToCart_D_2'{$ENDIF};

{ Magnitudes (not squared): Out := sqrt(Re^2 + Im^2). The integer forms
  truncate toward zero; the int16 form divides the sum of squares by 2 first.
  A sum of squares above 2147483647 does not wrap: it is kept exact, and a
  result beyond the type's range becomes the type's largest value. }
procedure PowerSpectrum_16_2(Re: PSmallInt; Im: PSmallInt; &Out: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 18{$ELSE}name 'PowerSpectrum_16_2'{$ENDIF};
procedure PowerSpectrum_32_2(Re: PKorvaInt32; Im: PKorvaInt32; &Out: PKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 17{$ELSE}name 'PowerSpectrum_32_2'{$ENDIF};
procedure PowerSpectrum_S_2(Re: PSingle; Im: PSingle; &Out: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 16{$ELSE}name 'PowerSpectrum_S_2'{$ENDIF};
procedure PowerSpectrum_D_2(Re: PDouble; Im: PDouble; &Out: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 15{$ELSE}name 'PowerSpectrum_D_2'{$ENDIF};

{ ==== Filter design ==== }

{ Filter design. Frequencies are in radians per sample (0 to pi). Compiled
  functions under the caller's control word.

  CalcBPFilterCoeffs: the ideal band-pass from LowerEdge to UpperEdge, no
  window, no normalisation: taps k = -M ... M into Coeffs[0 ... 2M] with
  M = (TapCount - 1) div 2 (an even count gives one tap fewer, 0 to 2 give the
  centre tap, below 0 nothing). Quadrature is a 16-bit flag (the upper half of
  its slot is ignored): nonzero gives the odd-symmetric quadrature form, whose
  response is j*sgn(w) on the band. }
procedure CalcBPFilterCoeffs(TapCount: TKorvaInt32; Coeffs: PDouble; UpperEdge: Double; LowerEdge: Double; Quadrature: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 20{$ELSE}name 'CalcBPFilterCoeffs'{$ENDIF};

{ CalcBSFilterCoeffs: the band-stop from LowerEdge to UpperEdge, Order + 1
  taps into Coeffs and, rounded (and saturated to +-3.4e38 where the float32
  conversion overflows), into CoeffsSingle; Window holds Order + 1 values.
  Unit gain at zero frequency; a zero sum of either half skips its
  normalisation. An odd Order puts the taps one step off centre. Order below
  0 writes nothing. Reserved is not read. Takes no heap memory. }
procedure CalcBSFilterCoeffs(Order: TKorvaInt32; Coeffs: PDouble; CoeffsSingle: PSingle; Window: PDouble; UpperEdge: Double; LowerEdge: Double; Reserved: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 21{$ELSE}name 'CalcBSFilterCoeffs'{$ENDIF};

{ CalcWindowCoeffs_D: the symmetric window of WindowLength values (2 ... 65536;
  other lengths write nothing). WindowType 0 Hann, 1 Hamming, 2 Blackman,
  3 Blackman-Harris (4 terms); any other type writes nothing. }
procedure CalcWindowCoeffs_D(WindowLength: TKorvaInt32; Window: PDouble; WindowType: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 19{$ELSE}name 'CalcWindowCoeffs_D'{$ENDIF};

{ ==== Frequency-domain filtering ==== }

{ Frequency-domain filtering: element-wise complex products A[i]*B[i] of two
  spectra held as separate real and imaginary vectors, each part rounded once.
  Filter_S_Cart_2 and the Convolve _3 forms write the product into the third
  pair (which must not overlap the operands); Filter_S_Cart_1 writes it into
  A, the Convolve _2 forms into B. The in-place forms read all four operand
  values of element i before writing it, so A and B may be the same pair. }
procedure Filter_S_Cart_2(ARe: PSingle; AIm: PSingle; BRe: PSingle; BIm: PSingle; OutRe: PSingle; OutIm: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 36{$ELSE}name 'Filter_S_Cart_2'{$ENDIF};
procedure Convolve_Cart_S_3(ARe: PSingle; AIm: PSingle; BRe: PSingle; BIm: PSingle; OutRe: PSingle; OutIm: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 33{$ELSE}name 'Convolve_Cart_S_3'{$ENDIF};
procedure Convolve_Cart_D_3(ARe: PDouble; AIm: PDouble; BRe: PDouble; BIm: PDouble; OutRe: PDouble; OutIm: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 32{$ELSE}name 'Convolve_Cart_D_3'{$ENDIF};
procedure Filter_S_Cart_1(ARe: PSingle; AIm: PSingle; BRe: PSingle; BIm: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 37{$ELSE}name 'Filter_S_Cart_1'{$ENDIF};

{ Guarded. }
procedure Convolve_Cart_S_2(ARe: PSingle; AIm: PSingle; BRe: PSingle; BIm: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 35{$ELSE}name 'Convolve_Cart_S_2'{$ENDIF};
procedure Convolve_Cart_D_2(ARe: PDouble; AIm: PDouble; BRe: PDouble; BIm: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 34{$ELSE}name 'Convolve_Cart_D_2'{$ENDIF};

{ ==== FIR filters ==== }

{ FIR filters: Output[j] correlates the taps with Input[j ... j + taps - 1];
  the caller keeps the previous block's last taps - 1 samples in front of the
  new ones.

  FIR_S_2: every product rounded to float32 into Work[0 ... TapCount - 1],
  then summed in float32. Output is replaced; TapCount <= 0 gives +0.0. }
procedure FIR_S_2(Input: PSingle; Taps: PSingle; Output: PSingle; Work: PSingle; TapCount: TKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 96{$ELSE}name 'FIR_S_2'{$ENDIF};

{ FIRI_S_2 and FIRQ_S_2: the I (even) or Q (odd) values of interleaved I/Q
  vectors, filtered with the even-index taps Taps[0], Taps[2], ... and added
  onto Output, one extended multiply-add rounded to float32 per tap.
  TapLength and IQLength count float32 elements (TapLength div 2 taps,
  IQLength div 2 samples); either of 2^31 or more does nothing. }
procedure FIRI_S_2(Input: PSingle; Taps: PSingle; Output: PSingle; TapLength: TKorvaUInt32; IQLength: TKorvaUInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 95{$ELSE}name 'FIRI_S_2'{$ENDIF};
procedure FIRQ_S_2(Input: PSingle; Taps: PSingle; Output: PSingle; TapLength: TKorvaUInt32; IQLength: TKorvaUInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 94{$ELSE}name 'FIRQ_S_2'{$ENDIF};

{ ==== Hilbert transformers ==== }

{ Hilbert transformers: Output[j] = sum over t = 0 ... h - 2 of
  Taps[2t + 1] * In[j + 2t + 1], h = TapCount div 2 (no terms for h < 2). A
  TapCount of 2^31 or more, or a negative Count, does nothing; so does a Count
  of 0 in the block forms, while the streaming forms still copy History to
  Buffer[0 ... TapCount - 1].

  Block forms: Input holds Count + TapCount - 1 samples. Products and running
  sum are rounded to the element type; Hilbert_S_2 keeps the products in
  Work[1], Work[3], ..., Work[2h - 3]. }
procedure dHilbert(Input: PDouble; Taps: PDouble; Output: PDouble; TapCount: TKorvaUInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 99{$ELSE}name 'dHilbert'{$ENDIF};
procedure sHilbert(Input: PSingle; Taps: PSingle; Output: PSingle; TapCount: TKorvaUInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 98{$ELSE}name 'sHilbert'{$ENDIF};
procedure Hilbert_S_2(Input: PSingle; Taps: PSingle; Work: PSingle; Output: PSingle; TapCount: TKorvaUInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 97{$ELSE}name 'Hilbert_S_2'{$ENDIF};

{ Streaming forms: the caller puts Count new samples at Buffer[TapCount ...];
  the function puts History (TapCount values, cleared before a stream's first
  block) in front of them and keeps the last TapCount values for the next
  call. DelayedOut[j] = Buffer[j + h]: the input delayed by TapCount - h
  samples, continuous across calls. One extended multiply-add per tap, rounded
  to the element type. Any block sizes give the same streams as one long
  block; a block shorter than h writes only Count values of DelayedOut. }
procedure HilbertTransform_S_2(Buffer: PSingle; DelayedOut: PSingle; Output: PSingle; History: PSingle; Taps: PSingle; TapCount: TKorvaUInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 14{$ELSE}name 'HilbertTransform_S_2'{$ENDIF};
procedure HilbertTransform_D_2(Buffer: PDouble; DelayedOut: PDouble; Output: PDouble; History: PDouble; Taps: PDouble; TapCount: TKorvaUInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 13{$ELSE}name 'HilbertTransform_D_2'{$ENDIF};

{ ==== DDS and computed oscillators ==== }

{ Table oscillator. One module-wide state (not thread-safe: one thread at a
  time, never MakeFreq during InitDDS). InitDDS takes three 16-bit values, each
  in the low half of its argument (the upper half is ignored), and runs under
  the caller's control word: phase mask 2^AccumulatorBits - 1, index divisor
  2^(AccumulatorBits - TableBits), 2^TableBits table entries (at most 65536)
  one step of 2*pi / (2^TableBits - 1) apart, BlockLength samples per block (0
  means 65536). It keeps the phase accumulator. AccumulatorBits of 63 or more
  is an invalid operation under the caller's word (masked: an all-ones mask).
  MakeFreq writes one block to each vector: per sample the accumulator
  advances by PhaseIncrement (wrapping, masked) and selects the table entry of
  its top TableBits bits; blocks join without a phase step. Before the first
  InitDDS the block length is 2048 and the tables hold zeros; while the index
  divisor is 0 every sample takes entry 0. }
procedure InitDDS(AccumulatorBits: TKorvaUInt32; TableBits: TKorvaUInt32; BlockLength: TKorvaUInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 6{$ELSE}name 'InitDDS'{$ENDIF};
procedure MakeFreq(PhaseIncrement: TKorvaInt32; SineOut: PSingle; CosineOut: PSingle);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 5{$ELSE}name 'MakeFreq'{$ENDIF};

{ Computed oscillator: SineOut[i] and CosineOut[i] of *Phase + i *
  PhaseIncrement (radians); *Phase ends one increment past the last sample.
  GenFreq_S and GenFreq_D are guarded: the phase stays in extended precision
  across the block and is written back once; first, under the caller's word,
  a *Phase above 2^60 or NaN is reset to 0.0. The _PAS twins run under the
  caller's word, round the phase to double and store it at every sample, and
  do not reset it. A Count of 0 or less does nothing (nor touches *Phase). }
procedure GenFreq_S(Phase: PDouble; PhaseIncrement: Double; SineOut: PSingle; CosineOut: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 4{$ELSE}name 'GenFreq_S'{$ENDIF};
procedure GenFreq_D(Phase: PDouble; PhaseIncrement: Double; SineOut: PDouble; CosineOut: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 2{$ELSE}name 'GenFreq_D'{$ENDIF};
procedure GenFreq_S_PAS(Phase: PDouble; PhaseIncrement: Double; SineOut: PSingle; CosineOut: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 3{$ELSE}name 'GenFreq_S_PAS'{$ENDIF};
procedure GenFreq_D_PAS(Phase: PDouble; PhaseIncrement: Double; SineOut: PDouble; CosineOut: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 1{$ELSE}name 'GenFreq_D_PAS'{$ENDIF};

{ ==== Mixers and quadrature modulators ==== }

{ Mixing with an oscillator at a quarter of the sample rate, in whole groups of
  four samples from phase 0: CosProduct = x, 0, -x, 0 and SinProduct = 0, x, 0,
  -x. Zero positions are 0 / +0.0. int16 samples are negated as int32 (exact
  +32768.0 in float outputs; Mixer's int16 outputs keep -32768).
  Mixer, dMixer, sMixer: Src holds interleaved pairs, the first of each is x;
  Count / 8 + 1 groups (one group also for Count 0), none for Count < 0.
  sQuadModulate, sQuadModulateOLD: Count groups (none when Count <= 0); note
  that sQuadModulate takes the sine product first.
  MixerIQ_S_1: Count / 4 groups, none for Count < 0.
  MixerIQ_S_S_1: (Count & 0xFFFF) / 4 groups; samples are copied and negated
  bit for bit (the sign bit flips). }
procedure Mixer(Src: PSmallInt; CosProduct: PSmallInt; SinProduct: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 110{$ELSE}name 'Mixer'{$ENDIF};
procedure dMixer(Src: PSmallInt; CosProduct: PDouble; SinProduct: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 109{$ELSE}name 'dMixer'{$ENDIF};
procedure sMixer(Src: PSmallInt; CosProduct: PSingle; SinProduct: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 108{$ELSE}name 'sMixer'{$ENDIF};
procedure sQuadModulate(Src: PSmallInt; SinProduct: PSingle; CosProduct: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 105{$ELSE}name 'sQuadModulate'{$ENDIF};
procedure sQuadModulateOLD(Src: PSmallInt; CosProduct: PSingle; SinProduct: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 104{$ELSE}name 'sQuadModulateOLD'{$ENDIF};
procedure MixerIQ_S_1(Src: PSmallInt; CosProduct: PSingle; SinProduct: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 103{$ELSE}name 'MixerIQ_S_1'{$ENDIF};
procedure MixerIQ_S_S_1(Src: PSingle; CosProduct: PSingle; SinProduct: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 102{$ELSE}name 'MixerIQ_S_S_1'{$ENDIF};

{ ==== Decimation and averaging ==== }

{ Dest[j] := Src[j * Factor] for j < Count / Factor, bit for bit; Factor < 1 does nothing. }
procedure Decimate_16_2(Factor: TKorvaInt32; Src: PSmallInt; Dest: PSmallInt; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 12{$ELSE}name 'Decimate_16_2'{$ENDIF};
procedure Decimate_32_2(Factor: TKorvaInt32; Src: PKorvaInt32; Dest: PKorvaInt32; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 11{$ELSE}name 'Decimate_32_2'{$ENDIF};
procedure Decimate_S_2(Factor: TKorvaInt32; Src: PSingle; Dest: PSingle; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 10{$ELSE}name 'Decimate_S_2'{$ENDIF};
procedure Decimate_D_2(Factor: TKorvaInt32; Src: PDouble; Dest: PDouble; Count: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 9{$ELSE}name 'Decimate_D_2'{$ENDIF};

{ Dest[j] := mean of the j-th block of K = SrcCount / DestCount samples. K = 2
  rounds once per output; other K keep the running sum in Dest[j] (rounded at
  every addition) and divide it by K (K = 0: 0/0, an invalid operation).
  DestCount <= 0 does nothing. }
procedure PointAverage_S_2(Src: PSingle; Dest: PSingle; SrcCount: TKorvaInt32; DestCount: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 8{$ELSE}name 'PointAverage_S_2'{$ENDIF};

{ Guarded. Dest[n] += Src[m * Length + n] * Weights[m], row m by row, each
  row's sum rounded to float once. Rows or Length below 1 does nothing. }
procedure WeightedAverage(Src: PSingle; Dest: PSingle; Weights: PSingle; Rows: TKorvaInt32; Length: TKorvaInt32);
  {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF}; external KorvaLibrary {$IFDEF KORVA_BY_ORDINAL}index 7{$ELSE}name 'WeightedAverage'{$ENDIF};

implementation

end.
