// FFT lookup tables: the table builders and the built-in 2048-point tables.
#pragma once
