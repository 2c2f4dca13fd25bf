#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// The bytes of a picture, which may be painted only when first read: a buffer with a painter
// holds nothing until something reads it, and can drop its bytes again (Release) because the
// painter makes the same ones on the next read. Writing to the bytes makes them the buffer's own
// and forgets the painter. Reads and writes look like those of a std::vector.
class PixelBuffer {
 public:
  using Painter = std::function<std::vector<std::uint8_t>()>;
  using value_type = std::uint8_t;
  using iterator = const std::uint8_t*;
  using const_iterator = const std::uint8_t*;

  PixelBuffer() = default;
  explicit PixelBuffer(Painter painter) : painter_(std::move(painter)) {}

  // Reading paints a deferred buffer first.
  std::size_t size() const { return Bytes().size(); }
  bool empty() const { return Bytes().empty(); }
  const std::uint8_t* data() const { return Bytes().data(); }
  const std::uint8_t& operator[](std::size_t i) const { return Bytes()[i]; }
  const_iterator begin() const { return data(); }
  const_iterator end() const { return data() + size(); }
  operator const std::vector<std::uint8_t>&() const { return Bytes(); }

  // Writing keeps what was painted and forgets the painter.
  std::uint8_t* data() { return Own().data(); }
  std::uint8_t& operator[](std::size_t i) { return Own()[i]; }
  void assign(std::size_t count, std::uint8_t value);
  void resize(std::size_t count);
  void clear();
  PixelBuffer& operator=(std::vector<std::uint8_t> bytes);
  // Hands the bytes over (painted first), leaving the buffer empty.
  std::vector<std::uint8_t> Take();

  // Whether the bytes can be painted again (and so dropped).
  bool deferred() const { return static_cast<bool>(painter_); }
  // Whether the bytes are in memory now.
  bool painted() const { return !painter_ || painted_; }
  // Drops the bytes of a deferred buffer; the next read paints them again. Others keep theirs.
  void Release();

  friend bool operator==(const PixelBuffer& a, const PixelBuffer& b) {
    return a.Bytes() == b.Bytes();
  }
  friend bool operator==(const PixelBuffer& a, const std::vector<std::uint8_t>& b) {
    return a.Bytes() == b;
  }

 private:
  const std::vector<std::uint8_t>& Bytes() const {
    if (painter_ && !painted_) Paint();
    return bytes_;
  }
  std::vector<std::uint8_t>& Own() {
    if (painter_) KeepPainted();
    return bytes_;
  }
  void Paint() const;
  void KeepPainted();

  mutable std::vector<std::uint8_t> bytes_;
  mutable bool painted_ = false;
  Painter painter_;
};

}  // namespace engine
