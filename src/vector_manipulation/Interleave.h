// Interleaving and de-interleaving pairs.
#pragma once
