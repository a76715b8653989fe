/*
 * Instantiates the handler template once for each of the two routers.
 */
#include "AutoMessageHandler.h"

namespace ovf
{

template class AutoMessageHandler<MessageRouter>;
template class AutoMessageHandler<MessageRouterProxy>;

} // namespace ovf
