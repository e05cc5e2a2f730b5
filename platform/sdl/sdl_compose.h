// The compose table the window system's keyboard reads while the window opens (dead keys and the
// Compose key). The locale's own holds some 5,700 sequences, nearly all for characters no DOS
// program can take, and reading them is a third of the window's start; the window gets the same
// table with only the sequences whose result a code page 437 keyboard can type.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The locale's compose table as the X library finds it in the X locale directories (a list with
// colons: locale.alias, then compose.dir), or "" when it has none there or its characters are not
// UTF-8.
std::string locale_compose_file(const std::string& locale_dirs, const std::string& locale);

// The table's sequences whose result the machine's keyboard can take, in their order; nothing
// when the table includes another (the included one would be read whole all the same).
std::optional<std::string> keyboard_compose_table(std::string_view table);

// While the window opens: XCOMPOSEFILE names the trimmed table, held in memory, unless the user
// has a table of their own (XCOMPOSEFILE set, or ~/.XCompose) or the locale's cannot be told.
class TrimmedCompose {
public:
    TrimmedCompose();
    ~TrimmedCompose();
    TrimmedCompose(const TrimmedCompose&) = delete;
    TrimmedCompose& operator=(const TrimmedCompose&) = delete;

private:
    int table_fd = -1;  // the trimmed table, when XCOMPOSEFILE names it
};

}  // namespace platform
