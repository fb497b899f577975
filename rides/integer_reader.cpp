#include "rides/integer_reader.h"

#include <algorithm>

namespace rides {

StreamBlocks::StreamBlocks(std::streambuf& source, size_t block_size)
    : source_(source), block_size_(block_size), block_(new char[block_size]) {}

bool StreamBlocks::refill() {
  using traits = std::streambuf::traits_type;
  // Only what the buffer holds ready is asked for: a request for a whole block
  // would wait on a pipe until the block is full or the writer has gone.
  if (traits::eq_int_type(source_.sgetc(), traits::eof())) return false;
  const std::streamsize ready =
      std::clamp<std::streamsize>(source_.in_avail(), 1, static_cast<std::streamsize>(block_size_));
  const std::streamsize got = source_.sgetn(block_.get(), ready);
  next_ = block_.get();
  end_ = next_ + std::max<std::streamsize>(got, 0);
  return next_ != end_;
}

std::string StreamBlocks::rest() {
  std::string text;
  while (peek() != end_of_input) {
    text.append(next_, end_);
    next_ = end_;
  }
  return text;
}

StdioCharacters::~StdioCharacters() {
  if (pending_ >= 0) std::ungetc(pending_, file_);
}

}  // namespace rides
