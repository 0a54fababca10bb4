#pragma once
// The one error bad content gives: which file and line, which object (by path), which field, and what
// is wrong.

#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

class ContentError : public std::runtime_error {
public:
    /// `object` and `field` may be empty when the fault is not inside one (a file that cannot be
    /// read, an unknown template). `inTemplate` names the template whose object is meant, if any.
    ContentError(std::string file, std::string inTemplate, std::string object, std::string field, std::string problem)
        : ContentError(std::move(file), 0, std::move(inTemplate), std::move(object), std::move(field),
                       std::move(problem)) {}
    /// `line` (from 1) is where in the file the fault stands; 0 when it is not at one place.
    ContentError(std::string file, int line, std::string inTemplate, std::string object, std::string field,
                 std::string problem);

    const std::string& File() const { return file_; }
    int Line() const { return line_; }
    const std::string& Template() const { return template_; }
    /// The object's path: from the top of the scene, or from the template's root (the root itself
    /// is the template's name).
    const std::string& Object() const { return object_; }
    /// "<ComponentType>.<field>" for component fields, with ".name" and "[index]" for values inside
    /// records and lists; otherwise the key of the object's description.
    const std::string& Field() const { return field_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string file_;
    int line_ = 0;
    std::string template_, object_, field_, problem_;
};

}  // namespace Engine
