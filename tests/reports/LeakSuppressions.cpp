// fontconfig keeps the font caches that Pango fills for the life of the
// process and never frees them; the leak checker of sanitizer builds would
// report them at exit as leaks of this program.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
