/*
 * Defines the shared text; the included extern declaration gives the constant external linkage.
 */
#include "core/ScriptHeader.h"

const char* const scriptHeader = "Kanvo script file";
