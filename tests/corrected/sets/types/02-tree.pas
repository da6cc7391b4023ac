type
  /// A tree of menu entries, each holding its children.
  TMenuTree = record
    Caption: string;
    Shortcut: Word;
    Children: array of TMenuTree;
  end;
