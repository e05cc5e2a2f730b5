// The stub's bytes, built into the program (embedded_stub.cpp).
#pragma once

extern "C" const unsigned char sfx_stub[];
extern "C" const unsigned char sfx_stub_end[];
