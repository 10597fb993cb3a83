#pragma once
// Base of every manager: one registered instance per concrete type, reached through
// T::instance(). Registration happens in the creation step; a second component of the
// same type logs an error and stays unregistered.
#include <string>
#include <typeinfo>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Node.h"

namespace Framework {

std::string demangledTypeName(const std::type_info& type);

template <class T>
class ManagerSingleton : public platform::Component {
public:
    static T* instance() { return s_instance; }

    void awake() final {
        InitSingleton();
        OnSingletonAwake();
    }

    ~ManagerSingleton() override {
        // Compare against the base pointer: the derived part is already gone here.
        if (s_registered == static_cast<platform::Component*>(this)) {
            s_instance = nullptr;
            s_registered = nullptr;
        }
    }

protected:
    void InitSingleton() {
        if (s_instance && !s_instance->destroyed()) {
            platform::Log::error("a singleton of type " + demangledTypeName(typeid(T)) + " already exists");
            return;
        }
        s_instance = static_cast<T*>(this);
        s_registered = this;
        if (node()) node()->dontDestroyOnLoad = true;
    }

    // Managers that need a creation step of their own override this instead of awake().
    virtual void OnSingletonAwake() {}

private:
    static inline T* s_instance = nullptr;
    static inline platform::Component* s_registered = nullptr;
};

} // namespace Framework
