// The fill, copy and shift exports. ShiftRight_S_1_FPU is a guarded kernel;
// Copy_S and Zero_S_1 are block kernels outside the guard; everything else
// is a compiled loop.
#include <cstdint>

#include "frame/FpuGuard.h"
#include "korva.h"
#include "vector_manipulation/VectorManipulation.h"

using korva::guarded;
using korva::x87::Sync;
using namespace korva::vector_manipulation;

// Count is the number of elements moved, not the length, so Vec needs room for Count + 1. Moving
// from the top down keeps each source intact until it is read: Count 3 turns {a, b, c, d} into {a,
// a, b, c}.
void KORVA_CALL ShiftVectorRight_Int16_1(int16_t* Vec, int32_t Count) { shift_up_one(Vec, Count); }
void KORVA_CALL ShiftVectorRight_Int32_1(int32_t* Vec, int32_t Count) { shift_up_one(Vec, Count); }
void KORVA_CALL ShiftVectorRight_S_1(float* Vec, int32_t Count) { shift_up_one(Vec, Count); }
void KORVA_CALL ShiftVectorRight_D_1(double* Vec, int32_t Count) { shift_up_one(Vec, Count); }

// Count here is the whole length, unlike in the _1 forms: Shift 2 and Count 5 turn {a, b, c, d, e}
// into {a, b, a, b, c}.
void KORVA_CALL ShiftRight_S_1(float* Vec, int32_t Shift, int32_t Count) {
  shift_up(Vec, Shift, Count);
}
void KORVA_CALL ShiftRight_S_1_FPU(float* Vec, int32_t Shift, int32_t Count) {
  // All or nothing: Shift 4 with Count 36 moves 32 elements, but with Count 40 the 36 to move are
  // no multiple of 16 and Vec stays as it was.
  guarded([&] { shift_up_in_blocks(Vec, Shift, Count); });
}

// Count is in bytes.
void KORVA_CALL Copy_16(const int16_t* Src, int16_t* Dest, int32_t Count) {
  // The byte view makes Count 6 copy three int16 values; an odd Count would end halfway through
  // one.
  copy_forward(reinterpret_cast<const unsigned char*>(Src), reinterpret_cast<unsigned char*>(Dest),
               Count);
}
void KORVA_CALL Copy_S(const float* Src, float* Dest, int32_t Count) {
  copy_blocks(Src, Dest, Count);
}
void KORVA_CALL Copy_S_2(const float* SrcA, const float* SrcB, float* DestA, float* DestB,
                         int32_t Count) {
  copy_blocks(SrcA, DestA, Count);
  copy_blocks(SrcB, DestB, Count);
}
// Src points at the last element to read, so the lowest address read is Src - (Count - 1).
void KORVA_CALL CopyRev_S(const float* Src, float* Dest, int32_t Count) {
  copy_backward_from(Src, Dest, Count);
}

void KORVA_CALL Zero_16_2(int16_t* DestA, int16_t* DestB, int32_t Count) {
  zero(DestA, Count);
  zero(DestB, Count);
}
void KORVA_CALL Zero_S_1(float* Dest, int32_t Count) { zero_blocks(Dest, Count); }
// Count 20 clears 16 elements of each vector and leaves the last four, whereas Zero_D_2 clears the
// full Count.
void KORVA_CALL Zero_S_2(float* DestA, float* DestB, int32_t Count) {
  zero_blocks(DestA, Count);
  zero_blocks(DestB, Count);
}
void KORVA_CALL Zero_D_2(double* DestA, double* DestB, int32_t Count) {
  zero(DestA, Count);
  zero(DestB, Count);
}

// The low 16 bits of Value.
void KORVA_CALL SetMemory_Int16(int16_t* Dest, int32_t Count, int32_t Value) {
  // Going through uint16_t drops the high half: 0x12345 stores 0x2345, and 65535 stores -1.
  fill(Dest, Count, static_cast<korva::int16>(static_cast<std::uint16_t>(Value)));
}
void KORVA_CALL SetMemory_Int32(int32_t* Dest, int32_t Count, int32_t Value) {
  fill(Dest, Count, Value);
}
void KORVA_CALL SetMemory_S(float* Dest, int32_t Count, float Value) { fill(Dest, Count, Value); }
void KORVA_CALL SetMemory_D(double* Dest, int32_t Count, double Value) { fill(Dest, Count, Value); }

// Stop itself is not written: 0 to 1 with Count 4 gives 0, 0.25, 0.5, 0.75.
void KORVA_CALL VectorRamp_S_1(float Start, float Stop, float* Dest, int32_t Count) {
  ramp<Sync::PerElement>(Start, Stop, Dest, Count);
}
