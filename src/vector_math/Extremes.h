// Searches for extremes, and thresholds.
#pragma once
