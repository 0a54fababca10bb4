/*
 * Lists the fields of the shape components by name for a FieldVisitor and registers those
 * components with the engine; each one passes through Shape::DeclareFields first, so a field added
 * there reaches them all.
 */
#include "platform/Visuals.h"

#include "platform/ComponentTypes.h"

namespace Engine {

void Shape::DeclareFields(FieldVisitor& f) {
    f.Field("color", color);
    f.Field("size", size);
    f.Field("offset", offset);
    f.Field("sortingOrder", sortingOrder);
}

void FilledRectangle::DeclareFields(FieldVisitor& f) { Shape::DeclareFields(f); }

void RoundedBox::DeclareFields(FieldVisitor& f) {
    Shape::DeclareFields(f);
    f.Field("cornerRadius", cornerRadius);
}

void Circle::DeclareFields(FieldVisitor& f) { Shape::DeclareFields(f); }

void Polygon::DeclareFields(FieldVisitor& f) {
    Shape::DeclareFields(f);
    f.Field("points", points);
}

ENGINE_COMPONENT(FilledRectangle);
ENGINE_COMPONENT(RoundedBox);
ENGINE_COMPONENT(Circle);
ENGINE_COMPONENT(Polygon);

}  // namespace Engine
