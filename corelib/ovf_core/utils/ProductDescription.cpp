/*
 * Holds the one product description of the process, which starts as a placeholder and is replaced
 * at most once.
 */
#include "ProductDescription.h"

#include <mutex>

namespace ovf
{

namespace
{
ProductDescription& getProductStorage()
{
    static ProductDescription product {"Unregistered product", "ovf", {}, "ovf/Unregistered product",
                                       "OVF_FACTORY_DIR",      {},    {}};
    return product;
}
} // namespace

const ProductDescription& registerProduct (const ProductDescription& description)
{
    static std::once_flag registered;
    // Later calls ignore their argument; callers arriving during the first registration wait until
    // the copy is complete.
    std::call_once (registered, [&description] { getProductStorage() = description; });
    return getProductStorage();
}

const ProductDescription& getProduct()
{
    return getProductStorage();
}

} // namespace ovf
