{ Calls one export of each family through the korva unit and checks what it
  returns. Every buffer the library writes has guard bytes on both sides that
  must keep their values. Exits with code 1 when a check fails. }
program korvatest;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}
{$POINTERMATH ON}

uses
  korva;

const
  GuardBytes = 16;
  Pattern = $A5;

type
  TBuffer = array of Byte;

var
  Failures: Integer = 0;
  CallBackCalls: Integer = 0;
  Buffers: array of TBuffer;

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

{ Count elements of Size bytes with GuardBytes bytes of Pattern on each side;
  CheckGuards looks at them at the end. }
function Guarded(Count, Size: Integer): Pointer;
var
  Buffer: TBuffer;
begin
  Buffer := nil;
  SetLength(Buffer, Count * Size + 2 * GuardBytes);
  FillChar(Buffer[0], Length(Buffer), Pattern);
  SetLength(Buffers, Length(Buffers) + 1);
  Buffers[High(Buffers)] := Buffer;
  Result := @Buffer[GuardBytes];
end;

function Untouched(Start: Pointer; Size: Integer): Boolean;
var
  P: PByte;
  I: Integer;
begin
  P := Start;
  Result := True;
  for I := 0 to Size - 1 do
    Result := Result and (P[I] = Pattern);
end;

procedure CheckGuards;
var
  I: Integer;
begin
  for I := 0 to High(Buffers) do
    if not Untouched(@Buffers[I][0], GuardBytes) or
       not Untouched(@Buffers[I][Length(Buffers[I]) - GuardBytes], GuardBytes) then
    begin
      WriteLn('FAILED: a guard byte of buffer ', I, ' was written');
      Inc(Failures);
    end;
end;

{ The calling convention of TKorvaProc. }
procedure CountCall;
{$IF DEFINED(MSWINDOWS) AND NOT DEFINED(WIN64)} stdcall; {$ELSE} cdecl; {$IFEND}
begin
  Inc(CallBackCalls);
end;

procedure TestFrameAndArithmetic;
var
  A, B: array[0..4] of Single;
  Dest: PSingle;
  V: PDouble;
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
  Dest := Guarded(5, SizeOf(Single));
  Sub_S_3(@A[0], @B[0], Dest, 5);
  for I := 0 to 4 do
    Check(Dest[I] = B[I] - A[I], 'Sub_S_3 gives B - A');

  V := Guarded(3, SizeOf(Double));
  for I := 0 to 2 do
    V[I] := I + 1;
  Cursor := V;
  dbMpy1(-2.0, @Cursor, 3);
  Check((V[0] = -2) and (V[2] = -6), 'dbMpy1 scales through the cursor');
  Check(Cursor = @V[3], 'dbMpy1 advances the cursor');
end;

procedure TestElementWiseSumsAndExtremes;
var
  Src: array[0..3] of Double;
  Dest: PDouble;
  Words: array[0..5] of SmallInt;
  Floats: array[0..4] of Single;
  Values: PKorvaInt32;
  I: Integer;
begin
  for I := 0 to 3 do
    Src[I] := Exp(I * Ln(10));
  Dest := Guarded(4, SizeOf(Double));
  Log10_D_2(@Src[0], Dest, 4);
  for I := 0 to 3 do
    Check(Near(Dest[I], I, 1e-15), 'Log10_D_2 of a power of ten');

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

  Values := Guarded(4, SizeOf(TKorvaInt32));
  for I := 0 to 3 do
    Values[I] := I * 100 - 150;
  LowThresh_Int32_1(Values, 0, 7, 4);
  Check((Values[0] = 7) and (Values[1] = 7) and (Values[2] = 50),
        'LowThresh_Int32_1 replaces values below the threshold');
end;

procedure TestMovesAndConversions;
var
  Shifted, SplitA, SplitB, Converted: PSmallInt;
  Pairs: array[0..7] of SmallInt;
  Filled: PSingle;
  Floats: array[0..3] of Single;
  I: Integer;
begin
  Shifted := Guarded(5, SizeOf(SmallInt));
  for I := 0 to 4 do
    Shifted[I] := I + 1;
  ShiftVectorRight_Int16_1(Shifted, 4);
  Check((Shifted[0] = 1) and (Shifted[1] = 1) and (Shifted[4] = 4),
        'ShiftVectorRight_Int16_1 moves Count elements up one');

  Filled := Guarded(6, SizeOf(Single));
  SetMemory_S(Filled, 6, 2.75);
  Check((Filled[0] = 2.75) and (Filled[5] = 2.75), 'SetMemory_S fills');

  for I := 0 to 7 do
    Pairs[I] := I * 11;
  SplitA := Guarded(4, SizeOf(SmallInt));
  SplitB := Guarded(4, SizeOf(SmallInt));
  DeInterlace_16_2(@Pairs[0], SplitA, SplitB, 4);
  for I := 0 to 3 do
    Check((SplitA[I] = 22 * I) and (SplitB[I] = 22 * I + 11),
          'DeInterlace_16_2 splits pairs');

  Floats[0] := 1.9;
  Floats[1] := -1.9;
  Floats[2] := 40000;
  Floats[3] := -40000;
  Converted := Guarded(4, SizeOf(SmallInt));
  FloatToInt16_S_2(@Floats[0], Converted, 4);
  Check((Converted[0] = 1) and (Converted[1] = -1) and
        (Converted[2] = 32767) and (Converted[3] = -32767),
        'FloatToInt16_S_2 truncates and clips');
end;

procedure TestSpectra;
const
  N = 8;
var
  Lut: PKorvaInt32;
  CosLut, NegSinLut, SrcRe, SrcIm, DstRe, DstIm: PDouble;
  Re, Im: array[0..3] of TKorvaInt32;
  Magnitude: PKorvaInt32;
  K, T: Integer;
  Angle, ExpectRe, ExpectIm: Double;
begin
  Lut := Guarded(N, SizeOf(TKorvaInt32));
  MakeReverseBitsLUT(Lut, 3);
  Check((Lut[1] = 4) and (Lut[3] = 6) and (Lut[6] = 3),
        'MakeReverseBitsLUT reverses 3 bits');
  CosLut := Guarded(4, SizeOf(Double));
  NegSinLut := Guarded(4, SizeOf(Double));
  MakeSinCosLUT_D(NegSinLut, CosLut, 3);
  Check(Near(CosLut[3], Sqrt(0.5), 1e-15) and Near(NegSinLut[2], -1, 1e-15),
        'MakeSinCosLUT_D steps');
  Check(Untouched(CosLut, SizeOf(Double)) and Untouched(NegSinLut, SizeOf(Double)),
        'MakeSinCosLUT_D leaves entry 0');

  SrcRe := Guarded(N, SizeOf(Double));
  SrcIm := Guarded(N, SizeOf(Double));
  for T := 0 to N - 1 do
  begin
    SrcRe[T] := T * T - 3;
    SrcIm[T] := 2 - T;
  end;
  DstRe := Guarded(N, SizeOf(Double));
  DstIm := Guarded(N, SizeOf(Double));
  FFT_D_2(SrcRe, SrcIm, DstRe, DstIm, N, 3, Lut,
          CosLut, NegSinLut);
  for K := 0 to N - 1 do
  begin
    ExpectRe := 0;
    ExpectIm := 0;
    for T := 0 to N - 1 do
    begin
      Angle := -2 * Pi * K * T / N;
      ExpectRe := ExpectRe + SrcRe[T] * Cos(Angle) - SrcIm[T] * Sin(Angle);
      ExpectIm := ExpectIm + SrcRe[T] * Sin(Angle) + SrcIm[T] * Cos(Angle);
    end;
    Check(Near(DstRe[K], ExpectRe, 1e-12) and Near(DstIm[K], ExpectIm, 1e-12),
          'FFT_D_2 is the DFT');
  end;

  DstIm[1] := 5;
  MakeNegFreq_D_1(DstRe, DstIm, 3);
  Check((DstRe[7] = DstRe[1]) and (DstIm[7] = -5),
        'MakeNegFreq_D_1 mirrors the conjugate');

  Re[0] := 3; Re[1] := -5; Re[2] := 0; Re[3] := 2000000000;
  Im[0] := 4; Im[1] := 12; Im[2] := 0; Im[3] := 2000000000;
  Magnitude := Guarded(4, SizeOf(TKorvaInt32));
  PowerSpectrum_32_2(@Re[0], @Im[0], Magnitude, 4);
  Check((Magnitude[0] = 5) and (Magnitude[1] = 13) and (Magnitude[2] = 0) and
        (Magnitude[3] = 2147483647), 'PowerSpectrum_32_2 magnitudes');
end;

procedure TestFilters;
var
  Window, HilbertIn, HilbertTaps, HilbertOut: PDouble;
  ARe, AIm, BRe, BIm, OutRe, OutIm, Input, Taps, Output, Work: PSingle;
  I: Integer;
begin
  Window := Guarded(5, SizeOf(Double));
  CalcWindowCoeffs_D(5, Window, 0);
  Check(Near(Window[0], 0, 1e-15) and Near(Window[1], 0.5, 1e-15) and
        Near(Window[2], 1, 1e-15), 'CalcWindowCoeffs_D Hann');

  ARe := Guarded(2, SizeOf(Single)); AIm := Guarded(2, SizeOf(Single)); BRe := Guarded(2, SizeOf(Single)); BIm := Guarded(2, SizeOf(Single));
  for I := 0 to 1 do
  begin
    ARe[I] := 1 + I; AIm[I] := 2;
    BRe[I] := 3; BIm[I] := -1 - I;
  end;
  OutRe := Guarded(2, SizeOf(Single));
  OutIm := Guarded(2, SizeOf(Single));
  Filter_S_Cart_2(ARe, AIm, BRe, BIm, OutRe,
                  OutIm, 2);
  Check((OutRe[0] = 5) and (OutIm[0] = 5) and (OutRe[1] = 10) and
        (OutIm[1] = 2), 'Filter_S_Cart_2 multiplies spectra');

  Input := Guarded(6, SizeOf(Single));
  for I := 0 to 5 do
    Input[I] := I + 1;
  Taps := Guarded(3, SizeOf(Single));
  Taps[0] := 1; Taps[1] := 0; Taps[2] := 2;
  Output := Guarded(4, SizeOf(Single));
  Work := Guarded(3, SizeOf(Single));
  FIR_S_2(Input, Taps, Output, Work, 3, 4);
  for I := 0 to 3 do
    Check(Output[I] = (I + 1) + 2 * (I + 3), 'FIR_S_2 correlates');

  HilbertIn := Guarded(11, SizeOf(Double));
  for I := 0 to 10 do
    HilbertIn[I] := I;
  HilbertTaps := Guarded(8, SizeOf(Double));
  for I := 0 to 7 do
    HilbertTaps[I] := 0;
  HilbertTaps[1] := 1;
  HilbertTaps[5] := 0.5;
  HilbertOut := Guarded(4, SizeOf(Double));
  dHilbert(HilbertIn, HilbertTaps, HilbertOut, 8, 4);
  for I := 0 to 3 do
    Check(HilbertOut[I] = (I + 1) + 0.5 * (I + 5), 'dHilbert sums the odd taps');
end;

procedure TestSignals;
var
  Phase: Double;
  Sine, Cosine: PDouble;
  Pairs: array[0..15] of SmallInt;
  CosProduct, SinProduct, Decimated: PSmallInt;
  Source: array[0..9] of SmallInt;
  I: Integer;
begin
  Phase := 0.25;
  Sine := Guarded(10, SizeOf(Double));
  Cosine := Guarded(10, SizeOf(Double));
  GenFreq_D(@Phase, 0.5, Sine, Cosine, 10);
  for I := 0 to 9 do
    Check(Near(Sine[I], Sin(0.25 + 0.5 * I), 1e-14) and
          Near(Cosine[I], Cos(0.25 + 0.5 * I), 1e-14), 'GenFreq_D samples');
  Check(Near(Phase, 5.25, 1e-14), 'GenFreq_D advances the phase');

  for I := 0 to 7 do
  begin
    Pairs[2 * I] := I + 1;
    Pairs[2 * I + 1] := 100 * (I + 1);
  end;
  CosProduct := Guarded(8, SizeOf(SmallInt));
  SinProduct := Guarded(8, SizeOf(SmallInt));
  Mixer(@Pairs[0], CosProduct, SinProduct, 8);
  Check((CosProduct[0] = 1) and (CosProduct[2] = -3) and (CosProduct[1] = 0) and
        (SinProduct[1] = 2) and (SinProduct[7] = -8), 'Mixer at a quarter rate');

  for I := 0 to 9 do
    Source[I] := I;
  Decimated := Guarded(3, SizeOf(SmallInt));
  Decimate_16_2(3, @Source[0], Decimated, 10);
  Check((Decimated[0] = 0) and (Decimated[1] = 3) and (Decimated[2] = 6),
        'Decimate_16_2 keeps every third');
end;

begin
  TestFrameAndArithmetic;
  TestElementWiseSumsAndExtremes;
  TestMovesAndConversions;
  TestSpectra;
  TestFilters;
  TestSignals;
  CheckGuards;
  if Failures > 0 then
  begin
    WriteLn(Failures, ' checks failed');
    Halt(1);
  end;
  WriteLn('all checks passed');
end.
