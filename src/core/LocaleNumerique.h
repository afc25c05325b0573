#pragma once

// Sets the C library's numeric locale of the process to "C", and leaves its
// other categories as the desktop's. Called once the application object
// exists, whose constructor takes every category from the environment
// (setlocale(LC_ALL, "")): the program's start-up and every test program
// call it at that same point.
//
// Whatever runs in the process and turns numbers into text or back through
// the C library follows LC_NUMERIC, not QLocale: the embedded Firebird engine
// does (under a comma locale a FLOAT cast to text comes back as "0,3", which
// the program then reads as 0), and so would any library linked in. Qt
// advises the same on Unix for that reason. The interface is not affected:
// QLocale takes the desktop's separators from the environment, and messages,
// dates and character classes keep the desktop's locale.
void FixerLocaleNumeriqueC();
