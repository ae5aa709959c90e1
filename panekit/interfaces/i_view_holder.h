#pragma once
// What every view of a module shares: the module (whose resources hold the pages) and the GUI
// loop. BaseViewHolder keeps the module; the loop and the start-up are the holder's own.

#include <boost/shared_ptr.hpp>

#include "panekit/interfaces/framework_types.h"
#include "panekit/interfaces/i_gui_loop.h"

namespace Panekit {

class IViewHolder {
 public:
  IViewHolder() = default;
  IViewHolder(const IViewHolder&) = default;
  IViewHolder& operator=(const IViewHolder&) = default;

  virtual void HInstance(ModuleHandle module) = 0;
  virtual ModuleHandle HInstance() = 0;
  virtual boost::shared_ptr<IGuiLoop> GetLoop() = 0;
  virtual void Init() = 0;

 protected:
  ~IViewHolder() = default;
};

class BaseViewHolder : public IViewHolder {
 public:
  BaseViewHolder() = default;
  BaseViewHolder(const BaseViewHolder&) = default;
  BaseViewHolder& operator=(const BaseViewHolder&) = default;

  void HInstance(ModuleHandle module) override { module_ = module; }
  ModuleHandle HInstance() override { return module_; }

 protected:
  ~BaseViewHolder() = default;

 private:
  ModuleHandle module_ = nullptr;
};

}  // namespace Panekit
