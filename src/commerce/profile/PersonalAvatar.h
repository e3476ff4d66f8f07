#pragma once
// The picture chooser of the profile hub ("personal_avatar"): the social picture first when the account has one
// (number 0), then this edition's numbered avatars 1 to 31. A press asks the server for that picture; the user's
// picture changes only when the server answers that it did.
#include <string>

#include "commerce/RowPictures.h"
#include "engine/Ref.h"
#include "hub/HubPanel.h"
#include "ui/ListView.h"

class PersonalAvatar : public HubPanel {
  public:
    static constexpr const char* NAME = "personal_avatar";
    static constexpr int AVATARS = 31;

    struct Choice {
        std::string address;
        int number = 0;
    };

    static PersonalAvatar& make(engine::Node& panel);

    void start() override;
    void addItem(const std::string& address, int number);
    // {"evt":"changea","A":number}
    static void choose(int number);
    void userChanged() override;

    engine::Ref<ui::ListOf<Choice>> gridView;

  private:
    RowPictures pictures_;
};
