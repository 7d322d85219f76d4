#include "Console.h"

void UseParentConsole() {}
