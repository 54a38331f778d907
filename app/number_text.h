// Numbers with a fixed count of decimals, as the files of every build write them ("%0.0lf",
// "%0.2lf", "%lf"), the same bytes on every build.
#pragma once

#include <string>

// `value` with `decimals` digits after the point (none and no point for 0), as printf's "%.*f"
// writes it, except in two ways that keep the files of all builds alike:
// - a number that rounds to zero has no minus sign: "0", never "-0" or "-0.00";
// - a number nearer to a tie of its last digit than half a millionth of that digit is written
//   as the tie itself would be, rounded to the even digit: 416.49999999999994 and
//   416.50000000000006 both give "416" for no decimals. The C runtimes' sines and cosines part
//   in the last bits, so a figure meant to lie on a tie lands on one side of it or the other,
//   build by build.
// Infinity and not-a-number are written as printf writes them. `decimals` from 0 to 30.
std::string fixedText(double value, int decimals);
