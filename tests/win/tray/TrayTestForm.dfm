object TrayTestForm: TTrayTestForm
  Left = 120
  Top = 90
  Width = 240
  Height = 180
  Caption = 'Tray Test'
  object rcmenu: TPopupMenu
    object About1: TMenuItem
      Caption = '&About'
      OnClick = About1Click
    end
    object N1: TMenuItem
      Caption = '-'
    end
    object RestoreMainForm1: TMenuItem
      Caption = '&Restore Main Form'
      OnClick = RestoreMainForm1Click
    end
    object N2: TMenuItem
      Caption = '-'
    end
    object Exit1: TMenuItem
      Caption = 'E&xit'
      OnClick = Exit1Click
    end
  end
  object acTrayIcon1: TacTrayIcon
    Options = [oMinimizeToTray, oDblClickRestore, oShowAtDesignTime]
    PopupMenu = rcmenu
    PopupMenuRestoreItem = RestoreMainForm1
    Hint = 'Quintrel !'
    CaptionButton.Visible = False
    CaptionButton.Enabled = False
    SystemMenu.ApplyToMenu = False
  end
end
