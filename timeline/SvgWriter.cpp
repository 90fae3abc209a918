#include "timeline/SvgWriter.h"

#include <cstdio>

namespace orvane::timeline {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

// text escaped for XML; characters XML does not allow (controls, lone surrogates)
// become U+FFFD.
std::string Escaped(const std::wstring& text) {
  std::string out;
  for (wchar_t wide : text) {
    const auto c = static_cast<char32_t>(wide);
    switch (c) {
      case U'&':
        out += "&amp;";
        break;
      case U'<':
        out += "&lt;";
        break;
      case U'>':
        out += "&gt;";
        break;
      case U'"':
        out += "&quot;";
        break;
      default:
        if ((c < 0x20 && c != U'\t') || (c >= 0xd800 && c <= 0xdfff) || c == 0xfffe ||
            c == 0xffff || c > 0x10ffff) {
          AppendUtf8(out, 0xfffd);
        } else {
          AppendUtf8(out, c);
        }
    }
  }
  return out;
}

std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  return buffer;
}

std::string Hex(Color color) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", color.red, color.green, color.blue);
  return buffer;
}

}  // namespace

std::string SceneSvg(const Scene& scene, const TimelineData& data) {
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(scene.width) +
         "\" height=\"" + std::to_string(scene.height) + "\" viewBox=\"0 0 " +
         std::to_string(scene.width) + " " + std::to_string(scene.height) +
         "\" stroke=\"none\" font-family=\"Arial, Liberation Sans, sans-serif\">\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  for (const SceneRect& rect : scene.rects) {
    const std::string geometry = "x=\"" + Number(rect.x) + "\" y=\"" + Number(rect.y) +
                                 "\" width=\"" + Number(rect.width) + "\" height=\"" +
                                 Number(rect.height) + "\" fill=\"" + Hex(rect.fill) + "\"";
    if (rect.occupation >= 0 && static_cast<std::size_t>(rect.occupation) < data.occupations.size()) {
      svg += "<rect id=\"occupation-" + std::to_string(rect.occupation + 1) + "\" " + geometry +
             "><title>" +
             Escaped(data.occupations[static_cast<std::size_t>(rect.occupation)].tooltip) +
             "</title></rect>\n";
    } else {
      svg += "<rect " + geometry + "/>\n";
    }
  }
  for (const ScenePolyline& line : scene.lines) {
    svg += "<polyline fill=\"none\" stroke=\"" + Hex(line.stroke) + "\" stroke-width=\"" +
           Number(line.strokeWidth) + "\" points=\"";
    for (const auto& [x, y] : line.points) {
      svg += Number(x) + "," + Number(y) + " ";
    }
    svg += "\"/>\n";
  }
  for (const SceneText& text : scene.texts) {
    svg += "<text x=\"" + Number(text.x) + "\" y=\"" + Number(text.y) + "\" font-size=\"" +
           std::to_string(text.pixelSize) + "\" fill=\"" + Hex(text.color) + "\"" +
           (text.centred ? " text-anchor=\"middle\"" : "") + ">" + Escaped(text.text) +
           "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace orvane::timeline
