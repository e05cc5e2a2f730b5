// What the self-extracting program keeps of the C++ runtime. The stub is built without exceptions,
// and these stand in for the library's throwing helpers and its verbose terminate handler, so
// that neither the unwinder nor the demangler is linked in: that keeps the stub under the 64 KiB
// in which LZH readers look for the archive behind it. Running out of memory ends the program
// with a line, as a failed allocation would have.
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

[[noreturn]] void out_of_memory() {
    std::fputs("out of memory\n", stderr);
    std::exit(1);
}

}  // namespace

void* operator new(std::size_t size) {
    void* block = std::malloc(size != 0 ? size : 1);
    if (block == nullptr) out_of_memory();
    return block;
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace std {
void __throw_bad_alloc() { out_of_memory(); }
void __throw_bad_array_new_length() { out_of_memory(); }
void __throw_length_error(const char*) { out_of_memory(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
}  // namespace std

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx
