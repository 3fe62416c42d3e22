/*
 * Maps the build channel to a store family and the family to the matching member of a promotion
 * record. CurrentFamily supplies the family, and the other lookups take it as an argument, so they
 * depend on nothing but their input. The results are references or pointers into the caller's
 * record, except for the count, which is a copy. A new family needs a case in each switch here.
 */
#include "promo/PromoFamily.h"

#include "core/app/App.h"

namespace game {
namespace {

// The address lookups return by reference, so the empty answer needs an object that outlives the
// call; a temporary would leave the caller with a dangling reference.
const std::string kNoAddress;

}  // namespace

// Free and paid channels of a store share one family. There is no default case, so a value outside
// the listed channels drops out of the switch and gives None.
PromoFamily FamilyOf(ExportType channel) {
    switch (channel) {
        case ExportType::GoogleFree:
        case ExportType::GooglePaid:
            return PromoFamily::Google;
        case ExportType::AmazonFree:
        case ExportType::AmazonPaid:
            return PromoFamily::Amazon;
        case ExportType::HuaWeiFree:
        case ExportType::HuaWeiPaid:
            return PromoFamily::HuaWei;
        case ExportType::ApplePay:
            return PromoFamily::Apple;
    }
    return PromoFamily::None;
}

PromoFamily CurrentFamily() {
    App* app = App::Instance();
    return app ? FamilyOf(app->_ExportType) : PromoFamily::None;
}

// The reference is valid only as long as item is; copy the text if it must outlast the record.
const std::string& FamilyAddress(const AdItemMessage& item, PromoFamily family) {
    switch (family) {
        case PromoFamily::Google:
            return item.GoogleAdd;
        case PromoFamily::Amazon:
            return item.AmazonAdd;
        case PromoFamily::HuaWei:
            return item.HuaWeiAdd;
        case PromoFamily::Apple:
            return item.AppleAdd;
        case PromoFamily::None:
            break;
    }
    return kNoAddress;
}

const std::string& FamilyAddress(const AdUnitMessage& unit, PromoFamily family) {
    switch (family) {
        case PromoFamily::Google:
            return unit.GoogleAdd;
        case PromoFamily::Amazon:
            return unit.AmazonAdd;
        case PromoFamily::HuaWei:
            return unit.HuaWeiAdd;
        case PromoFamily::Apple:
            return unit.AppleAdd;
        case PromoFamily::None:
            break;
    }
    return kNoAddress;
}

// The number is passed on as the configuration wrote it, so it may be negative or larger than the
// list; bound it before using it as a count.
int32_t FamilyIconCount(const AdMessage& message, PromoFamily family, int32_t current) {
    switch (family) {
        case PromoFamily::Google:
            return message.GoogleMaxNum;
        case PromoFamily::Amazon:
            return message.AmazonMaxNum;
        case PromoFamily::HuaWei:
            return message.HuaWeiMaxNum;
        case PromoFamily::Apple:
            return message.AppMaxNum;
        case PromoFamily::None:
            break;
    }
    return current;
}

// The pointer leads to the list inside message, so shuffling or cutting it changes the
// configuration itself for later readers. Test for null first, as a build without a family has no
// list.
std::vector<int32_t>* FamilyFixedList(AdMessage& message, PromoFamily family) {
    switch (family) {
        case PromoFamily::Google:
            return &message.GoogleList;
        case PromoFamily::Amazon:
            return &message.AmazonList;
        case PromoFamily::HuaWei:
            return &message.HuaWeiList;
        case PromoFamily::Apple:
            return &message.AppleList;
        case PromoFamily::None:
            break;
    }
    return nullptr;
}

// The caller decides between fixed and smart: AiAdPanel passes true when the configuration's Type
// is not 0. As above, changes made through the pointer stay in the unit.
std::vector<int32_t>* FamilyUnitList(AdUnitMessage& unit, PromoFamily family, bool fixed) {
    switch (family) {
        case PromoFamily::Google:
            return fixed ? &unit.GoogleFixedAdList : &unit.GoogleSmartAdList;
        case PromoFamily::Amazon:
            return fixed ? &unit.AmazonFixedAdList : &unit.AmazonSmartAdList;
        case PromoFamily::HuaWei:
            return fixed ? &unit.HuaWeiFixedAdList : &unit.HuaWeiSmartAdList;
        case PromoFamily::Apple:
            return fixed ? &unit.AppleFixedAdList : &unit.AppleSmartAdList;
        case PromoFamily::None:
            break;
    }
    return nullptr;
}

}  // namespace game
