/*
 * Fills a registry with the component types a template can name and, for each of their properties,
 * a pair of functions: one turns JSON into a typed value, the other hands that value to a
 * component's setter. The readers run when a template is parsed and throw Registry::Error on bad
 * input; the setters run later, on each instance, with values that have already passed. Plain
 * value kinds use the registry's own readers, while animator states, bursts, polygons and
 * above-zero numbers are read by functions here. The results live in the registry that the caller
 * passes in.
 */
#include "engine/template_builtin_components.h"

#include "engine/components/animator.h"
#include "engine/components/button.h"
#include "engine/components/camera.h"
#include "engine/components/canvas.h"
#include "engine/components/canvas_group.h"
#include "engine/components/canvas_scaler.h"
#include "engine/components/graphic_raycaster.h"
#include "engine/components/image.h"
#include "engine/components/particle_system.h"
#include "engine/components/polygon_collider_2d.h"
#include "engine/components/scroll_rect.h"
#include "engine/components/slider.h"
#include "engine/components/text.h"
#include "engine/components/trail_renderer.h"
#include "engine/template_registry.h"

namespace engine {

namespace {

using json = nlohmann::json;
using Registry = TemplateRegistry;

// Fetches a required key. The reference points into the caller's document and is valid only as
// long as that is. A key that is present with a null value counts as found, and judging it is left
// to whoever reads the value.
const json& Member(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) throw Registry::Error(std::string("missing \"") + key + "\"");
    return *found;
}

// Matches the text exactly, case included, so "positionX" is accepted and "positionx" is not. A
// value that is not a string skips the search and ends in the same error as an unknown name.
AnimationCurve::Property ReadCurveProperty(const json& value) {
    static const std::pair<const char*, AnimationCurve::Property> kNames[] = {
        {"scale", AnimationCurve::Property::Scale},
        {"alpha", AnimationCurve::Property::Alpha},
        {"positionX", AnimationCurve::Property::PositionX},
        {"positionY", AnimationCurve::Property::PositionY},
        {"rotation", AnimationCurve::Property::Rotation}};
    if (value.is_string()) {
        for (const auto& [name, property] : kNames) {
            if (value.get<std::string>() == name) return property;
        }
    }
    throw Registry::Error("expected a curve property: scale, alpha, positionX, positionY or rotation");
}

// [{"name", "length", "loop", "curves": [{"path", "property", "keys": [[time, value], ...]}]}]
std::vector<AnimatorState> ReadStates(const json& value) {
    if (!value.is_array()) throw Registry::Error("expected a list of states");
    std::vector<AnimatorState> states;
    for (const json& item : value) {
        if (!item.is_object()) throw Registry::Error("expected a state object");
        AnimatorState state;
        // Read before the curves because their error messages quote the state's name.
        state.name = Registry::ReadString(Member(item, "name"));
        state.length = Registry::ReadFloat(Member(item, "length"));
        // Without this key the flag keeps the default that AnimatorState gives it.
        if (item.contains("loop")) state.loop = Registry::ReadBool(item["loop"]);
        // A state without curves is valid and keeps an empty list, but once the key is there it
        // must hold an array.
        if (item.contains("curves")) {
            if (!item["curves"].is_array())
                throw Registry::Error("state '" + state.name + "': expected a list of curves");
            for (const json& curve : item["curves"]) {
                if (!curve.is_object())
                    throw Registry::Error("state '" + state.name + "': expected a curve object");
                std::vector<AnimationCurve::Key> keys;
                // Each key is read as a vector and split again: [0.5, 2] becomes a key at time 0.5
                // with value 2. The keys stay in file order, as nothing here sorts them.
                for (const json& key : Member(curve, "keys")) {
                    const Vector2 pair = Registry::ReadVector2(key);
                    keys.push_back({pair.x, pair.y});
                }
                // A curve that leaves out its path is treated like one that gives "" as its path.
                const std::string path =
                    curve.contains("path") ? Registry::ReadString(curve["path"]) : std::string();
                // The keys are moved into the new curve, which is why the vector is declared
                // afresh for each one.
                state.curves.emplace_back(path, ReadCurveProperty(Member(curve, "property")),
                                          std::move(keys));
            }
        }
        states.push_back(std::move(state));
    }
    return states;
}

// [[time, count], ...]
std::vector<ParticleSystem::Burst> ReadBursts(const json& value) {
    // An empty list passes this check and yields no bursts.
    if (!value.is_array()) throw Registry::Error("expected a list of [time, count]");
    std::vector<ParticleSystem::Burst> bursts;
    for (const json& item : value) {
        // The time may be any number, but the count must be written as an integer: [0.5, 10]
        // passes, while [0.5, 10.0] is refused because JSON parsing makes 10.0 a floating-point
        // value. Testing the size first keeps the index accesses in range.
        if (!item.is_array() || item.size() != 2 || !item[0].is_number() || !item[1].is_number_integer()) {
            throw Registry::Error("expected a list of [time, count]");
        }
        bursts.push_back({item[0].get<float>(), item[1].get<int>()});
    }
    return bursts;
}

// The comparison is made after conversion to float, so a positive number too small for a float,
// such as 1e-60, becomes 0 and is refused. Writing the test as a negated "above" also refuses NaN,
// which a plain "number <= 0" would let through.
float ReadPositive(const json& value) {
    const float number = Registry::ReadFloat(value);
    if (!(number > 0.0f)) throw Registry::Error("expected a number above 0");
    return number;
}

// A particle setting written through a copy of the settings.
template <typename V, typename Field>
auto ParticleSetting(Field field) {
    // The lambda keeps a pointer to one member of Settings, so a single template serves all the
    // plain settings. Because it starts from the system's current settings, it changes that member
    // and writes the others back as they were: setting "loop" after "duration" does not undo the
    // duration.
    return [field](ParticleSystem& system, const V& value) {
        ParticleSystem::Settings settings = system.GetSettings();
        settings.*field = value;
        system.SetSettings(std::move(settings));
    };
}

// [[x, y], ...], at least three corners.
std::vector<Vector2> ReadPolygon(const json& value) {
    // One message covers a wrong type, too few points and a malformed point, so the author of a
    // template sees the whole expected shape whichever part is wrong.
    static constexpr const char* kExpected = "expected a list of at least three [x, y] points";
    if (!value.is_array() || value.size() < 3) throw Registry::Error(kExpected);
    std::vector<Vector2> points;
    for (const json& item : value) {
        // ReadVector2 would report only "expected [x, y]", which does not mention the list around
        // the point; its error is replaced by the fuller one.
        try {
            points.push_back(Registry::ReadVector2(item));
        } catch (const Registry::Error&) {
            throw Registry::Error(kExpected);
        }
    }
    return points;
}

}  // namespace

// The strings are the names that templates use in JSON, so renaming one breaks the templates that
// mention it. Each Register call returns a temporary builder, and the chained calls return
// references to it, so a chain has to stay within one statement. Registering a name again replaces
// its earlier entry, properties included.
void RegisterBuiltinComponents(TemplateRegistry& registry) {
    registry.Register<Canvas>("Canvas")
        .Property<int>("sortingOrder", [](Canvas& c, int v) { c.SetSortingOrder(v); })
        .Property<bool>("overrideSorting", [](Canvas& c, bool v) { c.SetOverrideSorting(v); });
    registry.Register<CanvasGroup>("CanvasGroup")
        .Property<float>("alpha", [](CanvasGroup& c, float v) { c.SetAlpha(v); })
        .Property<bool>("blocksRaycasts", [](CanvasGroup& c, bool v) { c.SetBlocksRaycasts(v); });
    registry.Register<CanvasScaler>("CanvasScaler")
        .Property<Vector2>("referenceResolution",
                           [](CanvasScaler& c, Vector2 v) { c.SetReferenceResolution(v); })
        .Property<float>("matchWidthOrHeight", [](CanvasScaler& c, float v) { c.SetMatchWidthOrHeight(v); });
    // Registered without properties: a template can add this component but has nothing to set on
    // it.
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<Camera>("Camera").Property<float>("orthographicSize",
                                                        [](Camera& c, float v) { c.SetOrthographicSize(v); });
    // The corner list is parsed once with the template, and the same stored list is then passed to
    // the collider of each instance.
    registry.Register<PolygonCollider2D>("PolygonCollider2D")
        .Custom<std::vector<Vector2>>(
            "points", ReadPolygon,
            [](PolygonCollider2D& p, const std::vector<Vector2>& v) { p.SetPoints(v); });

    // GraphicProperties adds the shared colour and raycast properties first and returns the same
    // builder, so the calls that follow extend the same Image entry. The multiplier goes through
    // ReadPositive, so 0 or a negative value fails at parse time instead of reaching the setter.
    GraphicProperties(registry.Register<Image>("Image"))
        .Property<std::shared_ptr<Sprite>>("sprite",
                                           [](Image& i, const std::shared_ptr<Sprite>& v) { i.SetSprite(v); })
        .Enum<Image::Type>("imageType",
                           {{"Simple", Image::Type::Simple},
                            {"Filled", Image::Type::Filled},
                            {"Sliced", Image::Type::Sliced}},
                           [](Image& i, Image::Type v) { i.SetType(v); })
        .Custom<float>("pixelsPerUnitMultiplier", ReadPositive,
                       [](Image& i, float v) { i.SetPixelsPerUnitMultiplier(v); })
        .Enum<Image::FillMethod>("fillMethod", {{"Horizontal", Image::FillMethod::Horizontal}},
                                 [](Image& i, Image::FillMethod v) { i.SetFillMethod(v); })
        .Property<float>("fillAmount", [](Image& i, float v) { i.SetFillAmount(v); })
        .Property<bool>("preserveAspect", [](Image& i, bool v) { i.SetPreserveAspect(v); })
        .Property<float>("alphaHitTestMinimumThreshold",
                         [](Image& i, float v) { i.SetAlphaHitTestMinimumThreshold(v); });

    // The alignment names are matched exactly, and an unknown one produces an error listing all
    // nine. The text itself is passed on as written, since the string reader checks only its type.
    GraphicProperties(registry.Register<Text>("Text"))
        .Property<std::string>("text", [](Text& t, const std::string& v) { t.SetText(v); })
        .Property<int>("fontSize", [](Text& t, int v) { t.SetFontSize(v); })
        .Property<bool>("richText", [](Text& t, bool v) { t.SetRichText(v); })
        .Property<std::string>("font", [](Text& t, const std::string& v) { t.SetFont(v); })
        .Enum<Text::Alignment>("alignment",
                               {{"UpperLeft", Text::Alignment::UpperLeft},
                                {"UpperCenter", Text::Alignment::UpperCenter},
                                {"UpperRight", Text::Alignment::UpperRight},
                                {"MiddleLeft", Text::Alignment::MiddleLeft},
                                {"MiddleCenter", Text::Alignment::MiddleCenter},
                                {"MiddleRight", Text::Alignment::MiddleRight},
                                {"LowerLeft", Text::Alignment::LowerLeft},
                                {"LowerCenter", Text::Alignment::LowerCenter},
                                {"LowerRight", Text::Alignment::LowerRight}},
                               [](Text& t, Text::Alignment v) { t.SetAlignment(v); });

    // "fillRect" is stored as a path and looked up from the slider's own node when it is applied,
    // so the nodes below must already be built by then.
    registry.Register<Slider>("Slider")
        .Property<Node*>("fillRect", [](Slider& s, Node* v) { s.SetFillRect(v); })
        .Property<float>("value", [](Slider& s, float v) { s.SetValue(v); });
    registry.Register<Button>("Button").Property<bool>("interactable",
                                                       [](Button& b, bool v) { b.SetInteractable(v); });
    // Both node properties are paths resolved from this component's node, as for the slider's
    // "fillRect".
    registry.Register<ScrollRect>("ScrollRect")
        .Property<Node*>("content", [](ScrollRect& s, Node* v) { s.SetContent(v); })
        .Property<Node*>("viewport", [](ScrollRect& s, Node* v) { s.SetViewport(v); })
        .Property<bool>("horizontal", [](ScrollRect& s, bool v) { s.SetHorizontal(v); })
        .Property<bool>("vertical", [](ScrollRect& s, bool v) { s.SetVertical(v); })
        .Property<float>("scrollSensitivity", [](ScrollRect& s, float v) { s.SetScrollSensitivity(v); });

    using Settings = ParticleSystem::Settings;
    // The properties built with ParticleSetting change members of Settings; the gravity
    // multiplier, sprite and sorting order go through setters of their own.
    registry.Register<ParticleSystem>("ParticleSystem")
        .Property<float>("duration", ParticleSetting<float>(&Settings::duration))
        .Property<bool>("loop", ParticleSetting<bool>(&Settings::loop))
        .Property<float>("startLifetime", ParticleSetting<float>(&Settings::startLifetime))
        .Property<float>("startSpeed", ParticleSetting<float>(&Settings::startSpeed))
        .Property<float>("startSize", ParticleSetting<float>(&Settings::startSize))
        .Property<Color>("startColor", ParticleSetting<Color>(&Settings::startColor))
        .Property<float>("rateOverTime", ParticleSetting<float>(&Settings::rateOverTime))
        .Property<float>("spreadDegrees", ParticleSetting<float>(&Settings::spreadDegrees))
        .Property<int>("maxParticles", ParticleSetting<int>(&Settings::maxParticles))
        .Custom<std::vector<ParticleSystem::Burst>>(
            "bursts", ReadBursts, ParticleSetting<std::vector<ParticleSystem::Burst>>(&Settings::bursts))
        .Property<float>("gravityModifierMultiplier",
                         [](ParticleSystem& p, float v) { p.SetGravityModifierMultiplier(v); })
        .Property<std::shared_ptr<Sprite>>(
            "sprite", [](ParticleSystem& p, const std::shared_ptr<Sprite>& v) { p.SetSprite(v); })
        .Property<int>("sortingOrder", [](ParticleSystem& p, int v) { p.SetSortingOrder(v); })
        .Property<bool>("playOnAwake", [](ParticleSystem& p, bool v) {
            // The value takes effect at the moment it is applied: true starts the system there and
            // then, and false does nothing, so it does not stop a system that is already playing.
            // Properties applied after this one reach a system that has already been told to play.
            if (v) p.Play();
        });

    registry.Register<TrailRenderer>("TrailRenderer")
        .Property<float>("time", [](TrailRenderer& t, float v) { t.SetTime(v); })
        .Property<float>("width", [](TrailRenderer& t, float v) { t.SetWidth(v); })
        .Property<float>("widthMultiplier", [](TrailRenderer& t, float v) { t.SetWidthMultiplier(v); })
        .Property<float>("minVertexDistance", [](TrailRenderer& t, float v) { t.SetMinVertexDistance(v); })
        .Property<Color>("color", [](TrailRenderer& t, Color v) { t.SetColor(v); });

    // The states are handed over as one complete list in a single call, so one bad curve fails the
    // whole property at parse time and no animator receives part of the list.
    registry.Register<Animator>("Animator")
        .Custom<std::vector<AnimatorState>>(
            "states", ReadStates, [](Animator& a, const std::vector<AnimatorState>& v) { a.SetStates(v); });
}

}  // namespace engine
