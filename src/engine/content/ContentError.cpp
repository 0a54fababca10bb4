/*
 * Builds the one-line message of a content error and keeps its parts for the accessors.
 */
#include "engine/content/ContentError.h"

namespace Engine {
namespace {

std::string Describe(const std::string& file, int line, const std::string& inTemplate, const std::string& object,
                     const std::string& field, const std::string& problem) {
    std::string where;
    auto add = [&where](const std::string& part) { where += (where.empty() ? "" : ", ") + part; };
    if (!inTemplate.empty()) add("template '" + inTemplate + "'");
    if (!object.empty()) add("object '" + object + "'");
    if (!field.empty()) add("field '" + field + "'");
    std::string text = file + (line > 0 ? ":" + std::to_string(line) : "") + ": ";
    if (!where.empty()) text += where + ": ";
    return text + problem;
}

}  // namespace

// The base class is initialised before the members, so Describe reads the strings before they are
// moved from.
ContentError::ContentError(std::string file, int line, std::string inTemplate, std::string object, std::string field,
                           std::string problem)
    : std::runtime_error(Describe(file, line, inTemplate, object, field, problem)),
      file_(std::move(file)),
      line_(line),
      template_(std::move(inTemplate)),
      object_(std::move(object)),
      field_(std::move(field)),
      problem_(std::move(problem)) {}

}  // namespace Engine
