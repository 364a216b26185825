#pragma once
// The decimal separator of the user's locale, for every number the window shows or reads.

// The locale's separator when it is one plain character; the program's own "." otherwise, which
// the number texts below the window understand.
char LocaleDecimalSeparator();
