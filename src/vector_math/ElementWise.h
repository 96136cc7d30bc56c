// Element-wise functions: absolute value, logarithm, sine and cosine, square root and square.
#pragma once
