#pragma once
// The sanitizers' built-in options of every test program (included once per program, by its
// main). The environment's ASAN_OPTIONS still come on top.
//
// intercept_tls_get_addr=0: the runtime of Debian 12's GCC guesses where the thread-local block
// of a library loaded with dlopen() begins and ends from the block's address; for a block that
// happens to start 16 bytes into a page it reads a bogus range, which the leak check at exit then
// scans and dies on ("Tracer caught signal 11", "DTLS ... at"). Qt's JPEG plugin brings libjpeg,
// which has such a block, and where it lands depends on the machine. Without the guess the leak
// check is the same: the dynamic linker's allocations (those blocks among them) count as
// reachable and are scanned, so a leak of ours is still reported (test
// sanitizador_acusa_vazamento).

// A test program adds options of its own by defining FISCOR_OPCOES_ASAN_DO_PROGRAMA
// (":name=value...") before including this.

#if defined(__SANITIZE_ADDRESS__)
#ifndef FISCOR_OPCOES_ASAN_DO_PROGRAMA
#define FISCOR_OPCOES_ASAN_DO_PROGRAMA ""
#endif
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0" FISCOR_OPCOES_ASAN_DO_PROGRAMA;
}
#endif
