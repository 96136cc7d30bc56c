// Splitting two-channel data into channels and merging channels into two-channel data.
#pragma once
