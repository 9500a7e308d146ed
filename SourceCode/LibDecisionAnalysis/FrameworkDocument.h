#pragma once

// The framework's document lives with the framework element that reads it; this path
// stays for the code that includes it from the analysis layers.
#include "../LibFramework/FrameworkDocument.h"
