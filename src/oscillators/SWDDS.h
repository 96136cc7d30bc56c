// The DDS oscillator and its module-wide state, the computed oscillator, mixers, decimation and
// averaging.
#pragma once
