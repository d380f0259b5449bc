// Makes objects of the game's classes from their names (optionally with constructor arguments)
// or from JSON record text.
#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/json_record.h"

namespace zorvek {

// C++ has no run-time class lookup, so every class that data may name is registered once under
// its full name ("Zorvek." + class name) together with the constructors that may be used, e.g.
//   ClassFactory::Register<SpawnAction, GMTriggerInfo>("Zorvek.SpawnAction");
// Lookups that find no class, or no constructor for the given arguments, log an error and
// return an empty pointer. Main thread only.
class ClassFactory {
  public:
    // Root of every class the factory makes by name; derive from it to be registrable.
    class Object {
      public:
        virtual ~Object() = default;
    };

  private:
    template <typename... Args>
    using Constructor = std::function<std::unique_ptr<Object>(const Args&...)>;

    // Text arguments are matched as std::string whatever form the caller passes them in.
    template <typename A>
    using Param =
        std::conditional_t<std::is_convertible_v<const A&, std::string_view>, std::string, std::decay_t<A>>;

  public:
    ClassFactory() = delete;

    // Makes T(const Args&...) available under fullName. Registering the same name and argument
    // list again replaces the earlier constructor.
    template <typename T, typename... Args>
    requires std::derived_from<T, Object> && std::constructible_from < T, const Param<Args>
    &... > static void Register(std::string fullName) {
        Constructor<Param<Args>...> make = [](const Param<Args>&... args) -> std::unique_ptr<Object> {
            return std::make_unique<T>(args...);
        };
        Classes()[std::move(fullName)][typeid(Constructor<Param<Args>...>)] = std::move(make);
    }

    // A new object of the class "Zorvek." + name made with its default constructor.
    static std::unique_ptr<Object> GetClassByName(std::string_view name) { return Make(name); }

    // Whether the class "Zorvek." + name is registered with a constructor taking these argument
    // types (every kind of text counts as std::string). Logs nothing.
    template <typename... Args>
    static bool Has(std::string_view name) {
        return HasConstructor(name, typeid(Constructor<Param<Args>...>));
    }

    // A new object of the class "Zorvek." + name made with the constructor taking these arguments
    // (matched by their types; every kind of text counts as std::string).
    template <typename... Args>
    requires(sizeof...(Args) > 0) static std::unique_ptr<Object> GetClassByName(std::string_view name,
                                                                                const Args&... args) {
        return Make(name, AsParam(args)...);
    }

    // A new T read from its JSON record text (only the keys present change the defaults); empty,
    // with an error logged, when the text does not parse as a T.
    template <typename T>
    static std::unique_ptr<T> GetClassByName(std::string_view jsonText) {
        auto made = std::make_unique<T>();
        if (!engine::FromJson(jsonText, *made)) {
            LogUnreadableJson();
            return nullptr;
        }
        return made;
    }

    // A new T made with the constructor matching args.
    template <typename T, typename... Args>
    requires std::constructible_from<T, Args&&...>
    static std::unique_ptr<T> GetClass(Args&&... args) {
        return std::make_unique<T>(std::forward<Args>(args)...);
    }

    // The object as a T, or empty (and the object destroyed) when it is not a T.
    template <typename T>
    static std::unique_ptr<T> As(std::unique_ptr<Object> object) {
        T* cast = dynamic_cast<T*>(object.get());
        if (cast == nullptr) {
            return nullptr;
        }
        object.release();
        return std::unique_ptr<T>(cast);
    }

  private:
    // Full name -> constructors keyed by their signature.
    using Registry = std::map<std::string, std::map<std::type_index, std::any>, std::less<>>;

    static Registry& Classes();

    // The constructor under "Zorvek." + name with this signature; logs an error when missing.
    static const std::any* FindConstructor(std::string_view name, std::type_index signature);
    static bool HasConstructor(std::string_view name, std::type_index signature);

    // The text itself is not logged: replies may carry personal data.
    static void LogUnreadableJson();

    // The argument itself, or its std::string copy when it is a text of another type.
    template <typename A>
    static decltype(auto) AsParam(const A& arg) {
        if constexpr (std::is_same_v<Param<A>, A>) {
            return (arg);
        } else {
            return Param<A>(arg);
        }
    }

    template <typename... Args>
    static std::unique_ptr<Object> Make(std::string_view name, const Args&... args) {
        const std::any* found = FindConstructor(name, typeid(Constructor<Args...>));
        if (found == nullptr) {
            return nullptr;
        }
        return std::any_cast<const Constructor<Args...>&>(*found)(args...);
    }
};

}  // namespace zorvek
