#pragma once

namespace platform {

// An interface of a lower layer that one object of a higher layer supplies at a time; the
// lower layer asks `supplied()` at every use and goes without when there is none.
template <typename Interface> class SuppliedInterface {
public:
    static Interface* supplied() { return s_supplier; }
    static void supplyBy(Interface* supplier) { s_supplier = supplier; }
    // Only the supplier of now can withdraw.
    static void withdraw(const Interface* supplier) {
        if (s_supplier == supplier)
            s_supplier = nullptr;
    }

protected:
    SuppliedInterface() = default;
    ~SuppliedInterface() = default;
    SuppliedInterface(const SuppliedInterface&) = default;
    SuppliedInterface& operator=(const SuppliedInterface&) = default;

private:
    static inline Interface* s_supplier = nullptr;
};

} // namespace platform
