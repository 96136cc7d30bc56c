{ Calls one export of each family through the korva unit and checks what it
  returns. Every output buffer has guard elements on both sides that must
  keep their values. Exits with code 1 when a check fails. }
program korvatest;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}

uses
  korva;

const
  Guard = 4;
  GuardSingle: Single = -12345.5;
  GuardDouble: Double = -54321.25;
  GuardSmall: SmallInt = -4242;
  GuardInt: TKorvaInt32 = -424242;

var
  Failures: Integer = 0;
  CallBackCalls: Integer = 0;

procedure Check(Condition: Boolean; const What: string);
begin
  if not Condition then
  begin
    WriteLn('FAILED: ', What);
    Inc(Failures);
  end;
end;

function Near(A, B, Tolerance: Double): Boolean;
begin
  Result := Abs(A - B) <= Tolerance;
end;

{ Buffers of N elements at index Guard, with Guard sentinels on each side. }
type
  TSingles = array of Single;
  TDoubles = array of Double;
  TSmalls = array of SmallInt;
  TInts = array of TKorvaInt32;

function Singles(N: Integer): TSingles;
var
  I: Integer;
begin
  Result := nil;
  SetLength(Result, N + 2 * Guard);
  for I := 0 to High(Result) do
    Result[I] := GuardSingle;
end;

function Doubles(N: Integer): TDoubles;
var
  I: Integer;
begin
  Result := nil;
  SetLength(Result, N + 2 * Guard);
  for I := 0 to High(Result) do
    Result[I] := GuardDouble;
end;

function Smalls(N: Integer): TSmalls;
var
  I: Integer;
begin
  Result := nil;
  SetLength(Result, N + 2 * Guard);
  for I := 0 to High(Result) do
    Result[I] := GuardSmall;
end;

function Ints(N: Integer): TInts;
var
  I: Integer;
begin
  Result := nil;
  SetLength(Result, N + 2 * Guard);
  for I := 0 to High(Result) do
    Result[I] := GuardInt;
end;

procedure CheckGuards(const S: TSingles; const What: string); overload;
var
  I: Integer;
begin
  for I := 0 to Guard - 1 do
    Check((S[I] = GuardSingle) and (S[High(S) - I] = GuardSingle), What + ': guard');
end;

procedure CheckGuards(const D: TDoubles; const What: string); overload;
var
  I: Integer;
begin
  for I := 0 to Guard - 1 do
    Check((D[I] = GuardDouble) and (D[High(D) - I] = GuardDouble), What + ': guard');
end;

procedure CheckGuards(const W: TSmalls; const What: string); overload;
var
  I: Integer;
begin
  for I := 0 to Guard - 1 do
    Check((W[I] = GuardSmall) and (W[High(W) - I] = GuardSmall), What + ': guard');
end;

procedure CheckGuards(const L: TInts; const What: string); overload;
var
  I: Integer;
begin
  for I := 0 to Guard - 1 do
    Check((L[I] = GuardInt) and (L[High(L) - I] = GuardInt), What + ': guard');
end;

procedure CountCall; {$IFDEF KORVA_STDCALL}stdcall{$ELSE}cdecl{$ENDIF};
begin
  Inc(CallBackCalls);
end;

procedure TestFrameAndArithmetic;
var
  A, B: array[0..4] of Single;
  Dest: TSingles;
  V: TDoubles;
  Cursor: PDouble;
  I: Integer;
begin
  CallBack(CountCall);
  Check(CallBackCalls = 1, 'CallBack calls the procedure once');

  for I := 0 to 4 do
  begin
    A[I] := I + 0.5;
    B[I] := 10 * I;
  end;
  Dest := Singles(5);
  Sub_S_3(@A[0], @B[0], @Dest[Guard], 5);
  for I := 0 to 4 do
    Check(Dest[Guard + I] = B[I] - A[I], 'Sub_S_3 gives B - A');
  CheckGuards(Dest, 'Sub_S_3');

  V := Doubles(3);
  for I := 0 to 2 do
    V[Guard + I] := I + 1;
  Cursor := @V[Guard];
  dbMpy1(-2.0, @Cursor, 3);
  Check((V[Guard] = -2) and (V[Guard + 2] = -6), 'dbMpy1 scales through the cursor');
  Check(Cursor = @V[Guard + 3], 'dbMpy1 advances the cursor');
  CheckGuards(V, 'dbMpy1');
end;

procedure TestElementWiseSumsAndExtremes;
var
  Src: array[0..3] of Double;
  Dest: TDoubles;
  Words: array[0..5] of SmallInt;
  Floats: array[0..4] of Single;
  Values: TInts;
  I: Integer;
begin
  for I := 0 to 3 do
    Src[I] := Exp(I * Ln(10));
  Dest := Doubles(4);
  Log10_D_2(@Src[0], @Dest[Guard], 4);
  for I := 0 to 3 do
    Check(Near(Dest[Guard + I], I, 1e-15), 'Log10_D_2 of a power of ten');
  CheckGuards(Dest, 'Log10_D_2');

  for I := 0 to 5 do
    Words[I] := 8000 * I - 10000;
  Check(Sum_Int16_1(@Words[0], 6) = 60000, 'Sum_Int16_1 sums in int32');
  Check(MaxValue_16(@Words[0], 6) = 30000, 'MaxValue_16 returns a SmallInt');
  Check(MaxValue_16(@Words[0], 2) = 0, 'MaxValue_16 starts from 0');

  for I := 0 to 4 do
    Floats[I] := Sqr(I - 2.5);
  Check(Sum_S_1(@Floats[0], 5) = 11.25, 'Sum_S_1 returns a Single');
  Check(MAC_S_2(@Floats[0], @Floats[0], 5) = 49.3125, 'MAC_S_2 returns a Double');
  Check(MaxIndex_S(@Floats[0], 5) = 0, 'MaxIndex_S of the first largest');

  Values := Ints(4);
  for I := 0 to 3 do
    Values[Guard + I] := I * 100 - 150;
  LowThresh_Int32_1(@Values[Guard], 0, 7, 4);
  Check((Values[Guard] = 7) and (Values[Guard + 1] = 7) and (Values[Guard + 2] = 50),
        'LowThresh_Int32_1 replaces values below the threshold');
  CheckGuards(Values, 'LowThresh_Int32_1');
end;

procedure TestMovesAndConversions;
var
  Shifted, SplitA, SplitB, Converted: TSmalls;
  Pairs: array[0..7] of SmallInt;
  Filled: TSingles;
  Floats: array[0..3] of Single;
  I: Integer;
begin
  Shifted := Smalls(5);
  for I := 0 to 4 do
    Shifted[Guard + I] := I + 1;
  ShiftVectorRight_Int16_1(@Shifted[Guard], 4);
  Check((Shifted[Guard] = 1) and (Shifted[Guard + 1] = 1) and (Shifted[Guard + 4] = 4),
        'ShiftVectorRight_Int16_1 moves Count elements up one');
  CheckGuards(Shifted, 'ShiftVectorRight_Int16_1');

  Filled := Singles(6);
  SetMemory_S(@Filled[Guard], 6, 2.75);
  Check((Filled[Guard] = 2.75) and (Filled[Guard + 5] = 2.75), 'SetMemory_S fills');
  CheckGuards(Filled, 'SetMemory_S');

  for I := 0 to 7 do
    Pairs[I] := I * 11;
  SplitA := Smalls(4);
  SplitB := Smalls(4);
  DeInterlace_16_2(@Pairs[0], @SplitA[Guard], @SplitB[Guard], 4);
  for I := 0 to 3 do
    Check((SplitA[Guard + I] = 22 * I) and (SplitB[Guard + I] = 22 * I + 11),
          'DeInterlace_16_2 splits pairs');
  CheckGuards(SplitA, 'DeInterlace_16_2');
  CheckGuards(SplitB, 'DeInterlace_16_2');

  Floats[0] := 1.9;
  Floats[1] := -1.9;
  Floats[2] := 40000;
  Floats[3] := -40000;
  Converted := Smalls(4);
  FloatToInt16_S_2(@Floats[0], @Converted[Guard], 4);
  Check((Converted[Guard] = 1) and (Converted[Guard + 1] = -1) and
        (Converted[Guard + 2] = 32767) and (Converted[Guard + 3] = -32767),
        'FloatToInt16_S_2 truncates and clips');
  CheckGuards(Converted, 'FloatToInt16_S_2');
end;

procedure TestSpectra;
const
  N = 8;
var
  Lut: TInts;
  CosLut, NegSinLut, SrcRe, SrcIm, DstRe, DstIm: TDoubles;
  Re, Im: array[0..3] of TKorvaInt32;
  Magnitude: TInts;
  K, T: Integer;
  Angle, ExpectRe, ExpectIm: Double;
begin
  Lut := Ints(N);
  MakeReverseBitsLUT(@Lut[Guard], 3);
  Check((Lut[Guard + 1] = 4) and (Lut[Guard + 3] = 6) and (Lut[Guard + 6] = 3),
        'MakeReverseBitsLUT reverses 3 bits');
  CheckGuards(Lut, 'MakeReverseBitsLUT');
  CosLut := Doubles(4);
  NegSinLut := Doubles(4);
  MakeSinCosLUT_D(@NegSinLut[Guard], @CosLut[Guard], 3);
  Check(Near(CosLut[Guard + 3], Sqrt(0.5), 1e-15) and Near(NegSinLut[Guard + 2], -1, 1e-15),
        'MakeSinCosLUT_D steps');
  Check((CosLut[Guard] = GuardDouble) and (NegSinLut[Guard] = GuardDouble),
        'MakeSinCosLUT_D leaves entry 0');
  CheckGuards(CosLut, 'MakeSinCosLUT_D');

  SrcRe := Doubles(N);
  SrcIm := Doubles(N);
  for T := 0 to N - 1 do
  begin
    SrcRe[Guard + T] := T * T - 3;
    SrcIm[Guard + T] := 2 - T;
  end;
  DstRe := Doubles(N);
  DstIm := Doubles(N);
  FFT_D_2(@SrcRe[Guard], @SrcIm[Guard], @DstRe[Guard], @DstIm[Guard], N, 3, @Lut[Guard],
          @CosLut[Guard], @NegSinLut[Guard]);
  for K := 0 to N - 1 do
  begin
    ExpectRe := 0;
    ExpectIm := 0;
    for T := 0 to N - 1 do
    begin
      Angle := -2 * Pi * K * T / N;
      ExpectRe := ExpectRe + SrcRe[Guard + T] * Cos(Angle) - SrcIm[Guard + T] * Sin(Angle);
      ExpectIm := ExpectIm + SrcRe[Guard + T] * Sin(Angle) + SrcIm[Guard + T] * Cos(Angle);
    end;
    Check(Near(DstRe[Guard + K], ExpectRe, 1e-12) and Near(DstIm[Guard + K], ExpectIm, 1e-12),
          'FFT_D_2 is the DFT');
  end;
  CheckGuards(DstRe, 'FFT_D_2');
  CheckGuards(DstIm, 'FFT_D_2');

  DstIm[Guard + 1] := 5;
  MakeNegFreq_D_1(@DstRe[Guard], @DstIm[Guard], 3);
  Check((DstRe[Guard + 7] = DstRe[Guard + 1]) and (DstIm[Guard + 7] = -5),
        'MakeNegFreq_D_1 mirrors the conjugate');
  CheckGuards(DstRe, 'MakeNegFreq_D_1');

  Re[0] := 3; Re[1] := -5; Re[2] := 0; Re[3] := 2000000000;
  Im[0] := 4; Im[1] := 12; Im[2] := 0; Im[3] := 2000000000;
  Magnitude := Ints(4);
  PowerSpectrum_32_2(@Re[0], @Im[0], @Magnitude[Guard], 4);
  Check((Magnitude[Guard] = 5) and (Magnitude[Guard + 1] = 13) and (Magnitude[Guard + 2] = 0) and
        (Magnitude[Guard + 3] = 2147483647), 'PowerSpectrum_32_2 magnitudes');
  CheckGuards(Magnitude, 'PowerSpectrum_32_2');
end;

procedure TestFilters;
var
  Window, HilbertIn, HilbertTaps, HilbertOut: TDoubles;
  ARe, AIm, BRe, BIm, OutRe, OutIm, Input, Taps, Output, Work: TSingles;
  I: Integer;
begin
  Window := Doubles(5);
  CalcWindowCoeffs_D(5, @Window[Guard], 0);
  Check(Near(Window[Guard], 0, 1e-15) and Near(Window[Guard + 1], 0.5, 1e-15) and
        Near(Window[Guard + 2], 1, 1e-15), 'CalcWindowCoeffs_D Hann');
  CheckGuards(Window, 'CalcWindowCoeffs_D');

  ARe := Singles(2); AIm := Singles(2); BRe := Singles(2); BIm := Singles(2);
  for I := 0 to 1 do
  begin
    ARe[Guard + I] := 1 + I; AIm[Guard + I] := 2;
    BRe[Guard + I] := 3; BIm[Guard + I] := -1 - I;
  end;
  OutRe := Singles(2);
  OutIm := Singles(2);
  Filter_S_Cart_2(@ARe[Guard], @AIm[Guard], @BRe[Guard], @BIm[Guard], @OutRe[Guard],
                  @OutIm[Guard], 2);
  Check((OutRe[Guard] = 5) and (OutIm[Guard] = 5) and (OutRe[Guard + 1] = 10) and
        (OutIm[Guard + 1] = 2), 'Filter_S_Cart_2 multiplies spectra');
  CheckGuards(OutRe, 'Filter_S_Cart_2');
  CheckGuards(OutIm, 'Filter_S_Cart_2');

  Input := Singles(6);
  for I := 0 to 5 do
    Input[Guard + I] := I + 1;
  Taps := Singles(3);
  Taps[Guard] := 1; Taps[Guard + 1] := 0; Taps[Guard + 2] := 2;
  Output := Singles(4);
  Work := Singles(3);
  FIR_S_2(@Input[Guard], @Taps[Guard], @Output[Guard], @Work[Guard], 3, 4);
  for I := 0 to 3 do
    Check(Output[Guard + I] = (I + 1) + 2 * (I + 3), 'FIR_S_2 correlates');
  CheckGuards(Output, 'FIR_S_2');
  CheckGuards(Work, 'FIR_S_2');

  HilbertIn := Doubles(11);
  for I := 0 to 10 do
    HilbertIn[Guard + I] := I;
  HilbertTaps := Doubles(8);
  for I := 0 to 7 do
    HilbertTaps[Guard + I] := 0;
  HilbertTaps[Guard + 1] := 1;
  HilbertTaps[Guard + 5] := 0.5;
  HilbertOut := Doubles(4);
  dHilbert(@HilbertIn[Guard], @HilbertTaps[Guard], @HilbertOut[Guard], 8, 4);
  for I := 0 to 3 do
    Check(HilbertOut[Guard + I] = (I + 1) + 0.5 * (I + 5), 'dHilbert sums the odd taps');
  CheckGuards(HilbertOut, 'dHilbert');
end;

procedure TestSignals;
var
  Phase: Double;
  Sine, Cosine: TDoubles;
  Pairs: array[0..15] of SmallInt;
  CosProduct, SinProduct, Decimated: TSmalls;
  Source: array[0..9] of SmallInt;
  I: Integer;
begin
  Phase := 0.25;
  Sine := Doubles(10);
  Cosine := Doubles(10);
  GenFreq_D(@Phase, 0.5, @Sine[Guard], @Cosine[Guard], 10);
  for I := 0 to 9 do
    Check(Near(Sine[Guard + I], Sin(0.25 + 0.5 * I), 1e-14) and
          Near(Cosine[Guard + I], Cos(0.25 + 0.5 * I), 1e-14), 'GenFreq_D samples');
  Check(Near(Phase, 5.25, 1e-14), 'GenFreq_D advances the phase');
  CheckGuards(Sine, 'GenFreq_D');
  CheckGuards(Cosine, 'GenFreq_D');

  for I := 0 to 7 do
  begin
    Pairs[2 * I] := I + 1;
    Pairs[2 * I + 1] := 100 * (I + 1);
  end;
  CosProduct := Smalls(8);
  SinProduct := Smalls(8);
  Mixer(@Pairs[0], @CosProduct[Guard], @SinProduct[Guard], 8);
  Check((CosProduct[Guard] = 1) and (CosProduct[Guard + 2] = -3) and (CosProduct[Guard + 1] = 0) and
        (SinProduct[Guard + 1] = 2) and (SinProduct[Guard + 7] = -8), 'Mixer at a quarter rate');
  CheckGuards(CosProduct, 'Mixer');
  CheckGuards(SinProduct, 'Mixer');

  for I := 0 to 9 do
    Source[I] := I;
  Decimated := Smalls(3);
  Decimate_16_2(3, @Source[0], @Decimated[Guard], 10);
  Check((Decimated[Guard] = 0) and (Decimated[Guard + 1] = 3) and (Decimated[Guard + 2] = 6),
        'Decimate_16_2 keeps every third');
  CheckGuards(Decimated, 'Decimate_16_2');
end;

begin
  TestFrameAndArithmetic;
  TestElementWiseSumsAndExtremes;
  TestMovesAndConversions;
  TestSpectra;
  TestFilters;
  TestSignals;
  if Failures > 0 then
  begin
    WriteLn(Failures, ' checks failed');
    Halt(1);
  end;
  WriteLn('all checks passed');
end.
