// The complex FFT.
#pragma once
