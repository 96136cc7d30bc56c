// Sample-format conversion.
#pragma once
