// The real FFT steps and the completion of negative frequencies.
#pragma once
