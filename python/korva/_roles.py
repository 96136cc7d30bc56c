"""What each argument of each export is to a Python caller.

One entry per export: a role for every C argument, in the header's order,
then optional checks after ';'. Roles:

  in[len]    input vector, read
  io[len]    vector updated in place: passed by the caller, not returned
  out[len]   output vector: filled and returned, allocated when not given
  work[len]  scratch vector: allocated when not given, not returned
  last[len]  input vector passed by the address of its last element
  curin[len], curio[len], curout[len]
             a vector reached through a pointer variable (a cursor)
  s          scalar given by the caller
  flag       truth value passed as 1 or 0
  n=expr     count worked out from the arrays (or given as a keyword)
  ref        variable the call reads and updates: given, returned
  ret        variable the call writes: returned
  skip       slot the export does not read (passed as 0)
  proc       Python callable, called back without arguments

len is a Python expression in the export's argument names (default
Count); it is the exact length the vector must have. A check is
"condition: message"; the call raises ValueError with the message when the
condition is false. Expressions may use len, log2 (exact base-2 logarithm of a
power of two) and dds_block (the block length of the table oscillator).
"""

# Arguments and checks that several exports share.
_RANGE_SUM = "in[len(Vector)] n=0 n=len(Vector)-1"
_READS_FIRST = ("; 0 <= First < len(Vector) and Last < len(Vector):"
                " First and Last must index Vector")
_READS_RANGE = ("; Last < First or 0 <= First and Last < len(Vector):"
                " First and Last must index Vector")
_FFT = ("in[N] in[N] out[N] out[N] n=len(SrcRe) n=log2(N) in[N] in[Log2N+1] in[Log2N+1];"
        " N == 2**Log2N and Log2N <= 30: N must be 2**Log2N, at most 2**30")
_POWER_OF_TWO = "; N == 2**log2(N): N must be a power of two"
_NEG_FREQ = "io[2**Log2N] io[2**Log2N] n=log2(len(Re)); Log2N <= "
_BLOCK_INPUT = "; Count >= 0: Input needs Count + TapCount - 1 samples"
_BLOCK_HILBERT = ("in[Count+TapCount-1] in[TapCount] out n=len(Taps) n=len(Input)-len(Taps)+1;"
                  " 1 <= TapCount <= 4095: needs 1 ... 4095 taps" + _BLOCK_INPUT)
_IQ_FIR = ("in[IQLength+TapLength-2] in[TapLength] io[IQLength] n=len(Taps) n=len(Output);"
           " TapLength >= 2 and TapLength % 2 == 0:"
           " Taps must hold a positive even number of values;"
           " IQLength % 2 == 0: Output must hold whole I/Q pairs")
_STREAMING_HILBERT = ("io[TapCount+Count] out out io[TapCount] in[TapCount] n=len(History)"
                      " n=len(Buffer)-len(History);"
                      " Count >= TapCount // 2: a block needs at least TapCount // 2 new samples")
_GENFREQ = "ref s out out n=len(SineOut)"
_MIXER = ("in[8*(Count//8+1)] out[4*(Count//8+1)] out[4*(Count//8+1)] n=len(Src)-8;"
          " Count >= 0 and Count % 8 == 0: Src must hold a positive multiple of 8 values")
_DECIMATE = "s in out[Count//Factor] n=len(Src); Factor >= 1: Factor must be at least 1"
_BLOCKS_OF_16 = "; Count % 16 == 0: handles whole blocks of 16 elements"

ROLES = {
    "CallBack": "proc",
    # Arithmetic
    "Negate_S": "io n=len(Vector)",
    "NegateAndDiv_S_1": "s io n=len(Vector)",
    "NegateAndMpy_S_1": "s io n=len(Vector)",
    "Mpy_16_1": "s io n=len(Vector)",
    "Mpy_16_2": "in io n=len(A)",
    "Mpy_16_3": "in in out n=len(A)",
    "Mpy_S_1": "s io n=len(Vector)",
    "Mpy_S_2": "in io n=len(A)",
    "Mpy_S_3": "in in out n=len(A)",
    "Mpy_D_1": "s io n=len(Vector)",
    "Mpy_D_2": "in io n=len(A)",
    "Mpy_D_3": "in in out n=len(A)",
    "Add_S_1": "s io n=len(Vector)",
    "Add_S_2": "in io n=len(A)",
    "Add_S_3": "in in out n=len(A)",
    "Add_D_1": "s io n=len(Vector)",
    "Add_D_2": "in io n=len(A)",
    "Add_D_3": "in in out n=len(A)",
    "Sub_S_1": "s io n=len(Vector)",
    "Sub_S_2": "in io n=len(A)",
    "Sub_S_3": "in in out n=len(A)",
    "dbMpy1": "s curio n=len(Cursor)",
    "dbMpy3": "curin curin curout n=len(CursorA)",
    # Element-wise functions
    "Abs_Int16_1": "io n=len(Vector)",
    "Abs_Int32_1": "io n=len(Vector)",
    "Abs_S_1": "io n=len(Vector)",
    "Abs_D_1": "io n=len(Vector)",
    "Abs_Int16_2": "in out n=len(Src)",
    "Abs_Int32_2": "in out n=len(Src)",
    "Abs_S_2": "in out n=len(Src)",
    "Abs_D_2": "in out n=len(Src)",
    "Log10_S_1": "io n=len(Vector)",
    "Log10_D_1": "io n=len(Vector)",
    "Log10_S_1_PAS": "io n=len(Vector)",
    "Log10_D_1_Pas": "io n=len(Vector)",
    "Log10_S_2": "in out n=len(Src)",
    "Log10_D_2": "in out n=len(Src)",
    "SIN_S_1": "io n=len(Vector)",
    "COS_S_1": "io n=len(Vector)",
    "SinCos_S_1": "io out n=len(Vector)",
    "Sqrt_S_1": "io n=len(Vector)",
    "Sqrt_D_1": "io n=len(Vector)",
    "Sqrt_S_2": "in out n=len(Src)",
    "Sqrt_D_2": "in out n=len(Src)",
    "Sqr_S_1": "io n=len(Vector)",
    "Sqr_D_1": "io n=len(Vector)",
    "Sqr_S_2": "in out n=len(Src)",
    "Sqr_D_2": "in out n=len(Src)",
    # Sums and products
    "Sum_Int16_1": "in n=len(Vector)",
    "Sum_Int32_1": "in n=len(Vector)",
    "Sum_S_1_PAS": "in n=len(Vector)",
    "Sum_D_1": "in n=len(Vector)",
    "Sum_S_1": "in n=len(Vector)",
    "Sum_SD_1": "in n=len(Vector)",
    "SumSqrs_S_1": "in n=len(Vector)",
    "MAC_S_2": "in in n=len(A)",
    "dSumVector": _RANGE_SUM + _READS_FIRST,
    "iSumVector": _RANGE_SUM + _READS_FIRST,
    "sVectorSum": _RANGE_SUM + " ret" + _READS_RANGE,
    "sSumVector": _RANGE_SUM + " ret" + _READS_RANGE,
    "dSumVector2": _RANGE_SUM + " ret" + _READS_RANGE,
    "dSumVector2a": _RANGE_SUM + " ret" + _READS_FIRST,
    # Extremes and thresholds
    "MaxValue_16": "in n=len(Vector)",
    "MaxValue_32": "in n=len(Vector)",
    "MaxValue_S": "in n=len(Vector)",
    "MaxValue_D": "in n=len(Vector)",
    "MaxValueAbs_Int16": "in n=len(Vector)",
    "MaxValueAbs_Int32": "in n=len(Vector)",
    "MaxValueAbs_S": "in n=len(Vector)",
    "MaxValueAbs_D": "in n=len(Vector)",
    "MaxIndex_16": "in n=len(Vector)",
    "MaxIndex_32": "in n=len(Vector)",
    "MaxIndex_S": "in n=len(Vector)",
    "MaxIndex_D": "in n=len(Vector)",
    "MinValueAbs_Int16": "in n=len(Vector)",
    "MinValueAbs_Int32": "in n=len(Vector)",
    "MinValueAbs_S": "in n=len(Vector)",
    "MinValueAbs_D": "in n=len(Vector)",
    "LowThresh_Int16_1": "io s s n=len(Vector)",
    "LowThresh_Int32_1": "io s s n=len(Vector)",
    "LowThresh_S_1": "io s s n=len(Vector)",
    "LowThresh_D_1": "io s s n=len(Vector)",
    "LowThreshFract_Int16_1": "io s s n=len(Vector)",
    "LowThreshFract_Int32_1": "io s s n=len(Vector)",
    "LowThreshFract_S_1": "io s s n=len(Vector)",
    "LowThreshFract_D_1": "io s s n=len(Vector)",
    "HiThresh_Int16_1": "io s s n=len(Vector)",
    "HiThresh_Int32_1": "io s s n=len(Vector)",
    "HiThresh_S_1": "io s s n=len(Vector)",
    "HiThresh_D_1": "io s s n=len(Vector)",
    # Fill, copy and shift
    "ShiftVectorRight_Int16_1": "io[Count+1] n=len(Vec)-1",
    "ShiftVectorRight_Int32_1": "io[Count+1] n=len(Vec)-1",
    "ShiftVectorRight_S_1": "io[Count+1] n=len(Vec)-1",
    "ShiftVectorRight_D_1": "io[Count+1] n=len(Vec)-1",
    "ShiftRight_S_1": "io s n=len(Vec); Shift >= 0: Shift must not be negative",
    "ShiftRight_S_1_FPU": "io s n=len(Vec);"
                          " Shift >= 0 and Count - Shift > 0 and (Count - Shift) % 16 == 0:"
                          " len(Vec) - Shift must be a positive multiple of 16",
    "Copy_16": "in[(Count+1)//2] out[(Count+1)//2] n=2*len(Src); Count >= 0: Count counts bytes",
    "Copy_S": "in out n=len(Src)" + _BLOCKS_OF_16,
    "Copy_S_2": "in in out out n=len(SrcA)" + _BLOCKS_OF_16,
    "CopyRev_S": "last out n=len(Src)",
    "Zero_16_2": "out out n=len(DestA)",
    "Zero_S_1": "out n=len(Dest)" + _BLOCKS_OF_16,
    "Zero_S_2": "out out n=len(DestA)" + _BLOCKS_OF_16,
    "Zero_D_2": "out out n=len(DestA)",
    "SetMemory_Int16": "out n=len(Dest) s",
    "SetMemory_Int32": "out n=len(Dest) s",
    "SetMemory_S": "out n=len(Dest) s",
    "SetMemory_D": "out n=len(Dest) s",
    "VectorRamp_S_1": "s s out n=len(Dest)",
    # Interleave, split and merge
    "DeInterlace_16_2": "in[2*Count] out out n=len(Src)//2",
    "DeInterlace_32_2": "in[2*Count] out out n=len(Src)//2",
    "DeInterlace_D_2": "in[2*Count] out out n=len(Src)//2",
    "Interlace_16_2": "in in out[2*Count] n=len(SrcA)",
    "Interlace_32_2": "in in out[2*Count] n=len(SrcA)",
    "Interlace_D_2": "in in out[2*Count] n=len(SrcA)",
    "DeInterlace_S_2": "in out[Count//2] out[Count//2] n=len(Src);"
                       " Count % 8 == 0: splits whole blocks of 8 values",
    "Interlace_S_2": "in in out[2*Count] n=len(SrcA);"
                     " Count % 8 == 0: joins whole blocks of 8 pairs",
    "SplitVector": "in[2*Count] out out n=len(Src)//2",
    "sSplitVector": "in[2*Count] out out n=len(Src)//2",
    "wSplitVector": "in[2*Count] out out n=len(Src)//2 flag",
    "i32SplitVector": "in[2*Count] out out n=len(Src)//2",
    "MergeVector": "in in out[2*Count] n=len(SrcA) flag",
    "sMergeVector": "in in out[2*Count] n=len(SrcA) flag",
    # Sample-format conversion
    "Int16ToFloat_S_2": "in out n=len(Src)",
    "Int16ToDouble_D_2": "in out n=len(Src)",
    "Int32ToDouble_D_2": "in out n=len(Src)",
    "Int32ToFloat_S_2": "in out n=len(Src)",
    "FloatToInt16_S_2": "in out n=len(Src)",
    "FloatToInt32_S_2": "in out n=len(Src)",
    "SingleToDouble_D_2": "in out n=len(Src)",
    "DoubleToInt16_D_2": "in out n=len(Src)",
    "DoubleToInt32_D_2": "in out n=len(Src)",
    "DoubleToSingle_D_2": "in out n=len(Src)",
    # FFT lookup tables
    "MakeReverseBitsLUT": "out[2**Bits] n=log2(len(BitReverseLUT));"
                          " 0 <= Bits <= 30: Bits must be 0 ... 30",
    "MakeSinCosLUT_S": "out[Count+1] out[Count+1] n=len(NegSinLUT)-1;"
                       " Count >= 0: the tables need Count + 1 entries",
    "MakeSinCosLUT_D": "out[Count+1] out[Count+1] n=len(NegSinLUT)-1;"
                       " Count >= 0: the tables need Count + 1 entries",
    # Complex FFT
    "FFT_S_2": _FFT,
    "FFT_D_2": _FFT,
    "FFT_2048_S_2": "in[2048] in[2048] out[2048] out[2048]",
    "FFT_2048_D_2": "in[2048] in[2048] out[2048] out[2048]",
    # Real FFT
    "FFT_Real_S_1": "io[N] io[N] n=len(Re) skip" + _POWER_OF_TWO,
    "FFT_Real_D_1": "io[N] io[N] n=len(Re) skip" + _POWER_OF_TWO,
    "FFT_Real_Decomposition_S_1_P": "io[N] io[N] n=len(Re)" + _POWER_OF_TWO,
    "FFT_Real_Decomposition_D_1_P": "io[N] io[N] n=len(Re)" + _POWER_OF_TWO,
    "MakeNegFreq_S_1": _NEG_FREQ + "30: at most 2**30 bins",
    "MakeNegFreq_D_1": _NEG_FREQ + "30: at most 2**30 bins",
    "MakeNegFreq_S_1_P": _NEG_FREQ + "30: at most 2**30 bins",
    "MakeNegFreq_D_1_P": _NEG_FREQ + "15: at most 2**15 bins",
    # Spectrum conversion
    "CartToPolar_S_2": "in in out out n=len(Re)",
    "CartToPolar_D_2": "in in out out n=len(Re)",
    "PolarToCart_S_2": "in in out out n=len(Magnitude)",
    "PolarToCart_D_2": "in in out out n=len(Magnitude)",
    "PowerSpectrum_16_2": "in in out n=len(Re)",
    "PowerSpectrum_32_2": "in in out n=len(Re)",
    "PowerSpectrum_S_2": "in in out n=len(Re)",
    "PowerSpectrum_D_2": "in in out n=len(Re)",
    # Filter design
    "CalcBPFilterCoeffs": "n=len(Coeffs) out[(TapCount-1)//2*2+1] s s flag;"
                          " TapCount >= 1: TapCount must be at least 1",
    "CalcBSFilterCoeffs": "n=len(Window)-1 out[Order+1] out[Order+1] in[Order+1] s s skip;"
                          " Order >= 0: Window needs Order + 1 values",
    "CalcWindowCoeffs_D": "n=len(Window) out[WindowLength] s;"
                          " 2 <= WindowLength <= 65536: the window holds 2 ... 65536 values;"
                          " WindowType in (0, 1, 2, 3): WindowType must be 0, 1, 2 or 3",
    # Frequency-domain filtering
    "Filter_S_Cart_2": "in in in in out out n=len(ARe)",
    "Convolve_Cart_S_3": "in in in in out out n=len(ARe)",
    "Convolve_Cart_D_3": "in in in in out out n=len(ARe)",
    "Filter_S_Cart_1": "io io in in n=len(ARe)",
    "Convolve_Cart_S_2": "in in io io n=len(ARe)",
    "Convolve_Cart_D_2": "in in io io n=len(ARe)",
    # FIR filters
    "FIR_S_2": ("in[Count+TapCount-1] in[TapCount] out work[TapCount] n=len(Taps)"
                " n=len(Input)-len(Taps)+1; TapCount >= 1: needs at least one tap" + _BLOCK_INPUT),
    "FIRI_S_2": _IQ_FIR,
    "FIRQ_S_2": _IQ_FIR,
    # Hilbert transformers
    "dHilbert": _BLOCK_HILBERT,
    "sHilbert": _BLOCK_HILBERT,
    "Hilbert_S_2": ("in[Count+TapCount-1] in[TapCount] work[TapCount] out n=len(Taps)"
                    " n=len(Input)-len(Taps)+1; TapCount >= 1: needs at least one tap"
                    + _BLOCK_INPUT),
    "HilbertTransform_S_2": _STREAMING_HILBERT,
    "HilbertTransform_D_2": _STREAMING_HILBERT,
    # DDS and computed oscillators
    "InitDDS": "s s s;"
               " 1 <= TableBits <= 16: TableBits must be 1 ... 16;"
               " TableBits <= AccumulatorBits <= 31: AccumulatorBits must be TableBits ... 31;"
               " 1 <= BlockLength <= 65536: BlockLength must be 1 ... 65536",
    "MakeFreq": "s out[dds_block] out[dds_block]",
    "GenFreq_S": _GENFREQ,
    "GenFreq_D": _GENFREQ,
    "GenFreq_S_PAS": _GENFREQ,
    "GenFreq_D_PAS": _GENFREQ,
    # Mixers and quadrature modulators
    "Mixer": _MIXER,
    "dMixer": _MIXER,
    "sMixer": _MIXER,
    "sQuadModulate": "in[4*Count] out[4*Count] out[4*Count] n=len(Src)//4",
    "sQuadModulateOLD": "in[4*Count] out[4*Count] out[4*Count] n=len(Src)//4",
    "MixerIQ_S_1": "in out out n=len(Src); Count % 4 == 0: mixes whole groups of 4 samples",
    "MixerIQ_S_S_1": "in out out n=len(Src);"
                     " Count % 4 == 0: mixes whole groups of 4 samples;"
                     " Count <= 65535: at most 65535 samples per call",
    # Decimation and averaging
    "Decimate_16_2": _DECIMATE,
    "Decimate_32_2": _DECIMATE,
    "Decimate_S_2": _DECIMATE,
    "Decimate_D_2": _DECIMATE,
    "PointAverage_S_2": "in[SrcCount] out[DestCount] n=len(Src) n=len(Dest);"
                        " 1 <= DestCount <= SrcCount: Dest needs 1 ... len(Src) elements",
    "WeightedAverage": "in[Rows*Length] io[Length] in[Rows] n=len(Weights) n=len(Dest)",
}
