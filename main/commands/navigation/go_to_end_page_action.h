#pragma once
// Last page (1936).

#include "main/commands/navigation/go_to_next_page_action.h"

class GoToEndPageAction : public GoToNextPageAction {
 public:
  GoToEndPageAction() : GoToNextPageAction(1936) {}

 protected:
  void Move(DocumentViewPort& view) override { view.GoToPage(view.GetPageCount()); }
};
