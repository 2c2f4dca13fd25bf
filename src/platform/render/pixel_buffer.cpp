/*
 * Moves a picture's bytes between painted on demand and owned outright; once the painter is
 * dropped, the bytes are the only copy.
 */
#include "platform/render/pixel_buffer.h"

#include <utility>

namespace engine {

void PixelBuffer::Paint() const {
  bytes_ = painter_();
  painted_ = true;
}

void PixelBuffer::KeepPainted() {
  // Must come before the painter goes, or a buffer not yet painted would end up empty.
  Bytes();
  painter_ = nullptr;
  painted_ = false;
}

void PixelBuffer::assign(std::size_t count, std::uint8_t value) {
  painter_ = nullptr;
  painted_ = false;
  bytes_.assign(count, value);
}

void PixelBuffer::resize(std::size_t count) {
  Own().resize(count);
}

void PixelBuffer::clear() {
  painter_ = nullptr;
  painted_ = false;
  bytes_.clear();
}

PixelBuffer& PixelBuffer::operator=(std::vector<std::uint8_t> bytes) {
  painter_ = nullptr;
  painted_ = false;
  bytes_ = std::move(bytes);
  return *this;
}

std::vector<std::uint8_t> PixelBuffer::Take() {
  std::vector<std::uint8_t> bytes = std::move(Own());
  // A moved-from vector has unspecified contents.
  bytes_.clear();
  return bytes;
}

void PixelBuffer::Release() {
  if (!painter_ || !painted_) return;
  painted_ = false;
  // Swapping with a temporary frees the memory; clear() would keep the capacity.
  std::vector<std::uint8_t>().swap(bytes_);
}

}  // namespace engine
