// Filling, copying and shifting vectors.
#pragma once
