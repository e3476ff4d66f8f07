/*
 * Reads the error-reporting key from the application's settings on each call.
 */
#include "app/Const.h"

#include "app/GameApplication.h"

std::string Const::API_KEY() {
    return GameApplication::setting(API_KEY_SETTING);
}
