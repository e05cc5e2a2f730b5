// The self-extracting program's stub, built into lharc so that lharc needs no file beside it.
// LHARC_SFX_STUB names the built stub; the object is rebuilt whenever the stub is.
asm(".section .rodata\n"
    ".global lharc_sfx_stub\n"
    ".global lharc_sfx_stub_end\n"
    ".balign 16\n"
    "lharc_sfx_stub:\n"
    ".incbin \"" LHARC_SFX_STUB "\"\n"
    "lharc_sfx_stub_end:\n"
    ".previous\n");
