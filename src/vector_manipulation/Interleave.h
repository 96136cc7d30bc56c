// Interleaving, splitting and merging two-channel data.
#pragma once
