// Magnitude spectra and polar conversion.
#pragma once
