// Sums, sums of squares, dot products and range sums.
#pragma once
