#include "korva.h"

// Outside the guard and catching nothing: whatever Proc raises, a C++
// exception or a structured exception, reaches our caller unchanged.
void KORVA_CALL CallBack(KorvaProc Proc) { Proc(); }
