/*
 * Converts a SaveData record tree to XML text and back. Both directions walk the records through
 * VisitFields with a visitor, XmlWriter or XmlReader, and choose how to treat a field from its C++
 * type at compile time; nested records and lists recurse through the same templates. A read fills
 * a copy of the caller's save, while its nested readers share one error string and one list of
 * damaged fields. The first error stops the walk, and the copy replaces the caller's save only
 * when there was none.
 */
#include "core/save_xml.h"

#include <algorithm>
#include <cmath>
#include <pugixml.hpp>
#include <type_traits>
#include <vector>

#include "core/save_fields.h"
#include "core/xml_values.h"
#include "platform/script/quote.h"

namespace deckrunner {
namespace {

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Element name of one item of a list of T.
template <class T>
std::string ItemName() {
  if constexpr (std::is_same_v<T, int>) {
    return "int";
  } else if constexpr (std::is_same_v<T, float>) {
    return "float";
  } else if constexpr (std::is_same_v<T, bool>) {
    return "boolean";
  } else if constexpr (std::is_same_v<T, std::string>) {
    return "string";
  } else {
    // An item type that is neither a scalar named above nor a save record stops the build here.
    static_assert(SaveRecord<T>);
    return std::string(kRecordName<T>);
  }
}

// Declared ahead because XmlWriter calls it, and it creates an XmlWriter in turn for a nested
// record.
template <class T>
void WriteValue(pugi::xml_node element, const T& value);

class XmlWriter {
 public:
  explicit XmlWriter(pugi::xml_node node) : node_(node) {}
  template <class T>
  void operator()(const char* name, const T& value) {
    WriteValue(node_.append_child(name), value);
  }

 private:
  pugi::xml_node node_;
};

template <class T>
void WriteValue(pugi::xml_node element, const T& value) {
  if constexpr (std::is_same_v<T, int>) {
    element.text().set(FormatXmlInt(value).c_str());
  } else if constexpr (std::is_same_v<T, float>) {
    element.text().set(FormatXmlFloat(value).c_str());
  } else if constexpr (std::is_same_v<T, bool>) {
    element.text().set(FormatXmlBool(value).c_str());
  } else if constexpr (std::is_same_v<T, std::string>) {
    // An empty string is an empty element.
    if (!value.empty()) element.text().set(value.c_str());
  } else if constexpr (IsVector<T>::value) {
    using Item = typename T::value_type;
    const std::string itemName = ItemName<Item>();
    // The explicit Item fixes the type whatever the iterator hands out, which matters for
    // std::vector<bool>, whose elements are not plain bool objects. An empty list leaves its
    // element without children.
    for (const auto& item : value) WriteValue<Item>(element.append_child(itemName.c_str()), item);
  } else {
    static_assert(SaveRecord<T>);
    VisitFields(XmlWriter(element), value);
  }
}

std::string LineOf(std::string_view text, std::ptrdiff_t offset) {
  auto end = std::min(static_cast<std::size_t>(std::max<std::ptrdiff_t>(offset, 0)), text.size());
  return std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<long>(end), '\n'));
}

SaveReadResult Refused(std::string error) {
  return {false, std::move(error), {}};
}

// Fills each visited field from the child element of the same name. The error and the damaged list
// belong to the running ReadSaveXml call, so a reader must not outlive it. A non-empty error marks
// the read as failed, and later visits then return at once.
class XmlReader {
 public:
  XmlReader(pugi::xml_node node, std::string path, std::string_view source, bool hasLines,
            std::string& error, std::vector<std::string>& damaged)
      : node_(node),
        path_(std::move(path)),
        source_(source),
        hasLines_(hasLines),
        error_(error),
        damaged_(damaged) {}

  template <class T>
  void operator()(const char* name, T& field) const {
    if (!error_.empty()) return;
    // If an element occurs twice, child() finds the first and the second has no effect.
    pugi::xml_node child = node_.child(name);
    if (child) Read(child, field, path_.empty() ? name : path_ + "/" + name);
  }

 private:
  template <class T>
  void Read(pugi::xml_node element, T& field, const std::string& path) const {
    if constexpr (std::is_same_v<T, std::string>) {
      // An element without text gives an empty string, which matches how WriteValue stores one.
      field = element.child_value();
    } else if constexpr (std::is_same_v<T, int>) {
      ReadScalar(element, field, path, ParseXmlInt, "a whole number");
    } else if constexpr (std::is_same_v<T, float>) {
      // Parsed into a local, so that field still holds the number to keep and report when the new
      // one is not finite.
      float value = field;
      ReadScalar(element, value, path, ParseXmlFloat, "a number");
      if (!error_.empty()) return;
      // NaN or an infinity would spread through every sum the game makes with it.
      if (std::isfinite(value))
        field = value;
      else
        damaged_.push_back(path + ": " + engine::Quote(element.child_value()) +
                           " is not a finite number" + Where(element) + "; kept " +
                           FormatXmlFloat(field));
    } else if constexpr (std::is_same_v<T, bool>) {
      ReadScalar(element, field, path, ParseXmlBool, "true or false");
    } else if constexpr (IsVector<T>::value) {
      using Item = typename T::value_type;
      const std::string itemName = ItemName<Item>();
      // The new list replaces the old one whole. An empty list element therefore empties the
      // field, while a missing one leaves it alone.
      T items;
      for (pugi::xml_node child : element.children(itemName.c_str())) {
        // Items start from their defaults, so a field missing or damaged inside an item falls back
        // to the default, not to the old list's item.
        Item item{};
        Read(child, item, path + "/" + itemName + "[" + std::to_string(items.size()) + "]");
        if (!error_.empty()) return;
        items.push_back(std::move(item));
      }
      field = std::move(items);
    } else {
      static_assert(SaveRecord<T>);
      VisitFields(XmlReader(element, path, source_, hasLines_, error_, damaged_), field);
    }
  }

  // On a parse failure the field stays as it is and the shared error is set, which callers have to
  // check before they go on.
  template <class T, class Parse>
  void ReadScalar(pugi::xml_node element, T& field, const std::string& path, Parse parse,
                  const char* expected) const {
    const char* text = element.child_value();
    if (auto value = parse(text)) {
      field = *value;
      return;
    }
    error_ = path + ": " + engine::Quote(text) + " is not " + expected + Where(element);
  }

  std::string Where(pugi::xml_node element) const {
    if (!hasLines_) return {};
    return " (line " + LineOf(source_, element.offset_debug()) + ")";
  }

  pugi::xml_node node_;
  std::string path_;
  std::string_view source_;
  bool hasLines_;
  std::string& error_;
  std::vector<std::string>& damaged_;
};

class StringSink : public pugi::xml_writer {
 public:
  void write(const void* data, std::size_t size) override {
    text.append(static_cast<const char*>(data), size);
  }
  std::string text;
};

}  // namespace

std::string WriteSaveXml(const SaveData& save) {
  pugi::xml_document doc;
  // Without this node pugixml would write a declaration of its own that names no encoding for
  // UTF-8.
  pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  pugi::xml_node root = doc.append_child("SaveData");
  root.append_attribute("xmlns:xsi") = "http://www.w3.org/2001/XMLSchema-instance";
  root.append_attribute("xmlns:xsd") = "http://www.w3.org/2001/XMLSchema";
  WriteValue(root, save);

  StringSink sink;
  doc.save(sink, "  ", pugi::format_indent, pugi::encoding_utf8);
  // The serializer ends the file with the root's closing tag.
  while (!sink.text.empty() && sink.text.back() == '\n') sink.text.pop_back();
  return std::move(sink.text);
}

SaveReadResult ReadSaveXml(std::string_view text, SaveData& save) {
  pugi::xml_document doc;
  // As a fragment, so that text outside the root element is kept and can be refused.
  pugi::xml_parse_result parsed = doc.load_buffer(
      text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_auto);
  // Offsets refer to the UTF-8 text pugixml works on. After a conversion from another encoding
  // they would not fit the source, so messages then go without a line.
  const bool hasLines = parsed.encoding == pugi::encoding_utf8;
  auto where = [&](std::ptrdiff_t offset) {
    return hasLines ? " at line " + LineOf(text, offset) : std::string();
  };
  if (!parsed)
    return Refused(std::string("not XML: ") + parsed.description() + where(parsed.offset));
  pugi::xml_node root;
  // The parse options create no node for text of white space alone, so line breaks around the root
  // are not refused.
  for (pugi::xml_node node : doc.children()) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
      // The text starts with the line break after the element before it.
      const std::string_view value = node.value();
      // Moves the reported place to the first visible character: for "\n\nx" it is 2. With none,
      // npos is cut to the length.
      const auto blank = std::min(value.find_first_not_of(" \t\r\n"), value.size());
      return Refused("not XML: text outside the root element" +
                     where(node.offset_debug() + static_cast<std::ptrdiff_t>(blank)));
    }
    if (node.type() != pugi::node_element) continue;
    if (root)
      return Refused(std::string("not XML: a second root element <") + node.name() + ">" +
                     where(node.offset_debug()));
    root = node;
  }
  if (!root) return Refused("not XML: no root element");
  if (std::string_view(root.name()) != "SaveData")
    return Refused(std::string("the root element is <") + root.name() + ">, not <SaveData>");

  SaveData result = save;
  SaveReadResult read;
  VisitFields(XmlReader(root, "", text, hasLines, read.error, read.damaged), result);
  if (!read.error.empty()) {
    // Damaged fields found before the error are dropped, because they describe a result that is
    // thrown away.
    read.damaged.clear();
    return read;
  }
  save = std::move(result);
  read.ok = true;
  return read;
}

}  // namespace deckrunner
