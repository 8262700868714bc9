/*
 * Builds the text of a log line in FormatMessage and hands it to the engine log; the three logging
 * methods differ only in the level they pass.
 */
#include "game/framework/utilities/logger.h"

#include "game/framework/extensions.h"

namespace Framework {

std::string Logger::FormatMessage(std::string_view message, const eng::Object* context,
                                  std::optional<eng::Color> color) {
  // The name goes in before the colour, so the tag encloses both: object Door with message open
  // gives [Door]open inside it, with no space added.
  std::string text = context ? "[" + context->name() + "]" : std::string();
  text += message;
  if (color) text = "<color=#" + ColorExtension::ToHtmlStringRGB(*color) + ">" + text + "</color>";
  return text;
}

void Logger::Log(std::string_view message, const eng::Object* context,
                 std::optional<eng::Color> color) {
  eng::Log::Write(eng::LogLevel::Info, FormatMessage(message, context, color));
}

void Logger::LogWarning(std::string_view message, const eng::Object* context,
                        std::optional<eng::Color> color) {
  eng::Log::Write(eng::LogLevel::Warning, FormatMessage(message, context, color));
}

void Logger::LogError(std::string_view message, const eng::Object* context,
                      std::optional<eng::Color> color) {
  eng::Log::Write(eng::LogLevel::Error, FormatMessage(message, context, color));
}

}  // namespace Framework
