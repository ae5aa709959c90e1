#pragma once
// The program's one client of the conversion service, made on first use.

#include "common/singleton.h"

namespace RecasterLib {

class ConversionProxy : public Common::Singleton<ConversionProxy> {
  friend class Common::Singleton<ConversionProxy>;

 private:
  ConversionProxy() = default;
  ~ConversionProxy() = default;
};

}  // namespace RecasterLib
