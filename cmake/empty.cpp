// Lets a library target exist before its first source file of that kind does.
