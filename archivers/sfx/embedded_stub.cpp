// A self-extracting program's stub, built into the program that writes it (lharc, zip2exe), so
// that it needs no file beside it. SFX_STUB_FILE names the built stub; the object is rebuilt
// whenever the stub is.
asm(".section .rodata\n"
    ".global sfx_stub\n"
    ".global sfx_stub_end\n"
    ".balign 16\n"
    "sfx_stub:\n"
    ".incbin \"" SFX_STUB_FILE "\"\n"
    "sfx_stub_end:\n"
    ".previous\n");
