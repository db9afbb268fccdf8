/*
 * Turns the option table into the text of a completion script for bash, zsh or fish.
 * CompletionScript picks the writer for the shell, and that writer walks the options in table
 * order and chooses what to offer from the kind of value an option takes. Nothing is kept between
 * calls: the script is built up in a string and returned. Names, words and help pass through the
 * quoting that their shell needs, since the result is itself source code that the shell parses.
 */
#include "cli/Completion.h"

namespace quembly {
namespace {

using Value = CompletedOption::Value;

// The options in `options` whose value is `value`, as "--a|--b" for a case pattern.
std::string Pattern(const std::vector<CompletedOption>& options, Value value) {
  std::string names;
  for (const CompletedOption& option : options) {
    // The separator goes in only before a second name, so the result is empty when no option takes
    // this kind of value. Callers must test for that, as a bash case branch without a pattern is a
    // syntax error.
    if (option.value == value) names += (names.empty() ? "" : "|") + option.name;
  }
  return names;
}

// `lines` as one bash word $'...', a line each.
std::string BashLines(const std::vector<std::string>& lines) {
  std::string word = "$'";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Adds a backslash and an n, not a line break: bash turns the pair into one when it reads
    // $'...', so "a" and "b" become $'a\nb'.
    if (i > 0) word += "\\n";
    for (const char c : lines[i]) {
      if (c == '\\' || c == '\'') word += '\\';
      word += c;
    }
  }
  return word + "'";
}

// The script sets IFS to a newline alone, which is why compgen's word lists come from BashLines: a
// value with a space in it stays one candidate.
std::string BashScript(const std::vector<CompletedOption>& options) {
  std::vector<std::string> names;
  for (const CompletedOption& option : options)
    names.push_back(option.name);
  std::string text =
      "# bash completion of quembly-gen: its options, their values, folders after --dir and\n"
      "# files where a file goes. Written by quembly-gen --completion bash.\n"
      "_quembly_gen() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev='' word\n"
      "  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
      "  # bash splits \"--dir=out\" at the =: the value is completed as after \"--dir out\".\n"
      "  if [[ $cur == = ]]; then\n"
      "    cur=''\n"
      "  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then\n"
      "    prev=${COMP_WORDS[COMP_CWORD - 2]}\n"
      "  fi\n"
      "  local IFS=$'\\n'\n"
      "  COMPREPLY=()\n"
      "  case $prev in\n";
  if (const std::string folders = Pattern(options, Value::Folder); !folders.empty())
    text += "    " + folders + ") COMPREPLY=($(compgen -d -- \"$cur\")); return ;;\n";
  if (const std::string files = Pattern(options, Value::File); !files.empty())
    text += "    " + files + ") COMPREPLY=($(compgen -f -- \"$cur\")); return ;;\n";
  // Options with listed words get a branch apiece, since their lists differ, while folder and file
  // options share one.
  for (const CompletedOption& option : options) {
    if (option.value != Value::Words) continue;
    text += "    " + option.name + ") COMPREPLY=($(compgen -W " + BashLines(option.words) +
            " -- \"$cur\")); return ;;\n";
  }
  // Free text returns with COMPREPLY still empty, so neither option names nor files are offered as
  // its value.
  if (const std::string own = Pattern(options, Value::Text); !own.empty())
    text += "    " + own + ") return ;;\n";
  text +=
      "  esac\n"
      "  if [[ $cur == -* ]]; then\n"
      "    COMPREPLY=($(compgen -W " +
      BashLines(names) +
      " -- \"$cur\"))\n"
      "    return\n"
      "  fi\n"
      "  # The files of --check and the programs of --judge and --stress.\n"
      "  for word in \"${COMP_WORDS[@]:1:COMP_CWORD-1}\"; do\n"
      "    case $word in\n"
      "      --check | --judge | --stress)\n"
      "        COMPREPLY=($(compgen -f -- \"$cur\"))\n"
      "        return\n"
      "        ;;\n"
      "    esac\n"
      "  done\n"
      "}\n"
      "complete -o filenames -F _quembly_gen quembly-gen\n";
  return text;
}

// `text` inside one of zsh's _arguments entries in single quotes: the entry's own marks escaped.
std::string ZshText(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so this closes the quoted string, adds an
      // escaped quote and opens it again.
      escaped += "'\\''";
      continue;
    }
    if (c == '[' || c == ']' || c == ':' || c == '\\') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string ZshScript(const std::vector<CompletedOption>& options) {
  std::string text =
      "#compdef quembly-gen\n"
      "# zsh completion of quembly-gen: its options, their values, folders after --dir and\n"
      "# files where a file goes. Written by quembly-gen --completion zsh.\n"
      "_arguments -S \\\n";
  for (const CompletedOption& option : options) {
    std::string entry = option.name;
    // The trailing = lets zsh take the value either after an equals sign or as the next argument.
    if (option.value != Value::None) entry += "=";
    entry += '[';
    entry += ZshText(option.help);
    entry += ']';
    switch (option.value) {
      case Value::None:
        break;
      case Value::Folder:
        entry += ":folder:_files -/";
        break;
      case Value::File:
        entry += ":file:_files";
        break;
      case Value::Text:
        entry += ":value: ";
        break;
      case Value::Words: {
        entry += ":value:(";
        for (std::size_t i = 0; i < option.words.size(); ++i) {
          std::string word;
          // The list in parentheses is split at spaces, so a space within a word is escaped first.
          // ZshText then doubles the two backslashes, and "public domain" is written with four
          // before its space.
          for (const char c : option.words[i])
            word += c == ' ' ? std::string("\\\\ ") : std::string(1, c);
          if (i > 0) entry += ' ';
          entry += ZshText(word);
        }
        entry += ")";
        break;
      }
    }
    text += "  '" + entry + "' \\\n";
  }
  // Ends the command: the entries above finish with a line continuation, this one must not.
  text += "  '*:file:_files'\n";
  return text;
}

// `text` as one fish word in single quotes.
std::string FishWord(const std::string& text) {
  std::string word = "'";
  for (const char c : text) {
    // Backslash and single quote are the only characters that fish lets a backslash escape within
    // single quotes.
    if (c == '\\' || c == '\'') word += '\\';
    word += c;
  }
  return word + "'";
}

std::string FishScript(const std::vector<CompletedOption>& options) {
  std::string text =
      "# fish completion of quembly-gen: its options, their values, folders after --dir and\n"
      "# files where a file goes. Written by quembly-gen --completion fish.\n";
  for (const CompletedOption& option : options) {
    // fish's -l wants the long name without its dashes, so names in the table must start with
    // "--".
    text += "complete -c quembly-gen -l " + option.name.substr(2);
    switch (option.value) {
      case Value::None:
        break;
      case Value::Folder:
        text += " -x -a '(__fish_complete_directories (commandline -ct))'";
        break;
      // -r demands a value and -F keeps file names on offer, whereas -x in the other cases demands
      // a value and turns files off.
      case Value::File:
        text += " -r -F";
        break;
      case Value::Text:
        text += " -x";
        break;
      case Value::Words: {
        // Each name one line of printf's, so that "public domain" stays one.
        std::string call = "(printf '%s\\n'";
        for (const std::string& word : option.words) {
          call += ' ';
          call += FishWord(word);
        }
        call += ')';
        text += " -x -a ";
        // Quoted a second time, as the whole call is one argument of -a, which fish runs when
        // completing. The quotes around a word thus come out as \' in the script.
        text += FishWord(call);
        break;
      }
    }
    text += " -d " + FishWord(option.help) + "\n";
  }
  return text;
}

}  // namespace

std::string CompletionScript(Shell shell, const std::vector<CompletedOption>& options) {
  switch (shell) {
    case Shell::Zsh:
      return ZshScript(options);
    case Shell::Fish:
      return FishScript(options);
    // Leaves the switch for the return below, so that every path gives a script.
    case Shell::Bash:
      break;
  }
  return BashScript(options);
}

}  // namespace quembly
