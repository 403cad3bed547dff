#pragma once
// Shows a term's text in the player's language on its object's text widget, and shows it
// again when the language changes, so a menu follows the language setting at once.
//
// Expects of its object: a Text. Settings: the term, and whether the text shows in capitals.

#include <string>

#include "engine/core/Component.h"

namespace hw {

class LocalizedText : public Component {
public:
    void SetTerm(std::string term);
    const std::string& Term() const { return _term; }
    void SetUpperCase(bool upper) { _upperCase = upper; }

    // Looks the term up again now.
    void Refresh();

protected:
    void Start() override { Refresh(); }
    void Update() override;

private:
    std::string _term;
    bool _upperCase = false;
    int _shownGeneration = -1;
};

// Capitals of Latin and Cyrillic text (UTF-8); other characters stay as they are.
std::string ToUpperText(const std::string& text);

}  // namespace hw
