// One sequence of integer extractions done three ways, by a standard stream and by
// `rides::IntegerReader` over stream blocks and over a C stream, with everything
// an extraction shows: each value (the target starts at a mark, so that an
// untouched target shows), each stream state after it, and the characters left
// unread at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ios>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "rides/integer_reader.h"

namespace extraction_reference {

// A target's value before its extraction.
inline constexpr int64_t untouched_mark = 77;

struct Extraction {
  int64_t value;
  std::ios_base::iostate state;
  bool operator==(const Extraction&) const = default;
};

struct Outcome {
  std::vector<Extraction> extractions;
  std::string rest;
  bool operator==(const Outcome&) const = default;
};

// `kinds` holds one letter per extraction: 'i' for int32_t, anything else uint32_t.
template <class Source>
std::vector<Extraction> extract_all(Source& source, std::string_view kinds) {
  std::vector<Extraction> extractions;
  for (const char kind : kinds) {
    int64_t value = 0;
    if (kind == 'i') {
      int32_t target = untouched_mark;
      source >> target;
      value = target;
    } else {
      uint32_t target = untouched_mark;
      source >> target;
      value = target;
    }
    extractions.push_back({value, source.rdstate()});
  }
  return extractions;
}

inline Outcome by_stream(const std::string& text, std::string_view kinds,
                         std::ios_base::iostate start = std::ios_base::goodbit) {
  std::istringstream in(text);
  in.setstate(start);
  Outcome outcome{extract_all(in, kinds), ""};
  // The buffer's own position: the stream's would be refused once it has failed.
  const std::streamoff taken = in.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
  outcome.rest = text.substr(static_cast<size_t>(taken));
  return outcome;
}

inline Outcome by_stream_blocks(const std::string& text, std::string_view kinds, size_t block_size,
                                std::ios_base::iostate start = std::ios_base::goodbit) {
  std::stringbuf source(text);
  rides::StreamBlocks characters(source, block_size);
  rides::IntegerReader reader(characters, start);
  Outcome outcome{extract_all(reader, kinds), ""};
  outcome.rest = characters.rest();
  return outcome;
}

inline Outcome by_stdio(const std::string& text, std::string_view kinds,
                        std::ios_base::iostate start = std::ios_base::goodbit) {
  std::string bytes = text;
  std::FILE* file = fmemopen(bytes.data(), bytes.size(), "r");
  if (file == nullptr) std::abort();
  Outcome outcome;
  {
    rides::StdioCharacters characters(file);
    rides::IntegerReader reader(characters, start);
    outcome.extractions = extract_all(reader, kinds);
  }
  // What the file still holds, the character put back included.
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) outcome.rest += static_cast<char>(c);
  std::fclose(file);
  return outcome;
}

}  // namespace extraction_reference
