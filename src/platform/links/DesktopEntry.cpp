/*
 * Turns the text of a desktop entry into an argument vector. CommandOf reads the file and passes
 * its text to Command, which lets ReadKeys collect the deciding keys, checks Type and Hidden, and
 * hands Exec to SplitExec. Escapes are undone in two layers whose order matters: first
 * UnescapeValue for the entry's string values, then SplitExec for backslashes inside quotes.
 * Nothing is kept between calls.
 */
#include "platform/links/DesktopEntry.h"

#include <optional>

#include "platform/storage/Storage.h"

namespace platform {
namespace {

constexpr std::size_t kMaxEntryBytes = 64 * 1024;

// Characters a shell would act on: an Exec value may only hold them inside double quotes.
constexpr std::string_view kReservedOutsideQuotes = "'\\><~|&;$*?#()`\n";
// Characters that take a backslash inside double quotes.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";
// Field codes, all dropped: the game opens apps without files or addresses, and the icon,
// name and entry path codes only decorate a launch. %% stands for a percent sign.
constexpr std::string_view kFieldCodes = "fFuUickdDnNvm";

// Strips '\r' only at the back, which lets files with CRLF line ends parse. The result is a view
// into the caller's text.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Undoes the escapes of a string value: \s \n \t \r \\ (others stay as written).
std::string UnescapeValue(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash that ends the value has nothing to escape and is kept; this test also keeps the
    // ++i below in range.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char next = value[++i];
    switch (next) {
      case 's':
        out += ' ';
        break;
      case 'n':
        out += '\n';
        break;
      case 't':
        out += '\t';
        break;
      case 'r':
        out += '\r';
        break;
      case '\\':
        out += '\\';
        break;
      default:
        out += '\\';
        out += next;
    }
  }
  return out;
}

// The keys of the [Desktop Entry] group that decide how the app starts.
struct EntryKeys {
  std::optional<std::string> type, exec, hidden;
};

EntryKeys ReadKeys(std::string_view text) {
  EntryKeys keys;
  bool inEntry = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // Any other group header switches reading off, so the Exec of a [Desktop Action ...] group
      // is never taken for the main one.
      inEntry = line == "[Desktop Entry]";
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inEntry || equals == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    // Trimming comes before unescaping, so a space written as \s at either end of the value
    // survives.
    std::string value = UnescapeValue(Trim(line.substr(equals + 1)));
    std::optional<std::string>* slot = key == "Type"     ? &keys.type
                                       : key == "Exec"   ? &keys.exec
                                       : key == "Hidden" ? &keys.hidden
                                                         : nullptr;
    if (slot != nullptr && !slot->has_value()) *slot = std::move(value);  // the first one counts
  }
  return keys;
}

}  // namespace

Result<std::vector<std::string>> DesktopEntry::SplitExec(std::string_view exec) {
  std::vector<std::string> args;
  std::string arg;
  bool inArg = false, quoted = false, onlyFieldCodes = true;
  auto finish = [&] {
    // An argument made only of dropped field codes vanishes, while an explicitly quoted empty one
    // stays: app "" %U gives {app, ""}, and --file=%f gives --file= because ordinary characters
    // clear onlyFieldCodes.
    if (inArg && !(arg.empty() && onlyFieldCodes)) args.push_back(arg);
    arg.clear();
    inArg = false;
    onlyFieldCodes = true;
  };
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    // Tested before the quote state, so field codes are dropped and %% becomes % inside double
    // quotes too.
    if (c == '%') {
      if (i + 1 == exec.size()) return Fail("a lone % at the end of Exec");
      const char code = exec[++i];
      inArg = true;
      if (code == '%') {
        arg += '%';
        onlyFieldCodes = false;
      } else if (kFieldCodes.find(code) == std::string_view::npos) {
        return Fail(std::string("unknown field code %") + code + " in Exec");
      }
    } else if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\') {
        // The end check must come first, since exec[i + 1] is read after it. Four backslashes in
        // the file reach this point as two and add one to the argument.
        if (i + 1 == exec.size() || kEscapedInQuotes.find(exec[i + 1]) == std::string_view::npos)
          return Fail("a backslash before an ordinary character inside quotes in Exec");
        arg += exec[++i];
      } else {
        arg += c;
      }
    } else if (c == ' ' || c == '\t') {
      finish();
    } else if (c == '"') {
      quoted = inArg = true;
      onlyFieldCodes = false;
    } else if (kReservedOutsideQuotes.find(c) != std::string_view::npos) {
      return Fail(std::string("the shell character '") + c + "' outside quotes in Exec");
    } else {
      arg += c;
      inArg = true;
      onlyFieldCodes = false;
    }
  }
  if (quoted) return Fail("an unterminated quote in Exec");
  finish();
  if (args.empty()) return Fail("Exec names no program");
  return args;
}

Result<std::vector<std::string>> DesktopEntry::Command(std::string_view text) {
  const EntryKeys keys = ReadKeys(text);
  // An empty optional compares unequal to any string, so a missing Type fails here while a missing
  // Hidden passes the next check.
  if (keys.type != "Application") return Fail("not an application entry (Type=Application missing)");
  if (keys.hidden == "true") return Fail("the entry is hidden (deleted)");
  if (!keys.exec) return Fail("the entry has no Exec");
  return SplitExec(*keys.exec);
}

Result<std::vector<std::string>> DesktopEntry::CommandOf(const std::filesystem::path& file) {
  Result<std::string> text = Storage::ReadFile(file, kMaxEntryBytes);
  if (!text) return text.AsFailure();
  Result<std::vector<std::string>> command = Command(*text);
  // Parse failures gain the file's path here; read failures are passed on above as they came.
  if (!command) return Fail(file.string() + ": " + command.Error());
  return command;
}

}  // namespace platform
