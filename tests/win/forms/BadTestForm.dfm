object BadTestForm: TBadTestForm
  Caption = 'Bad'
  NoSuchProperty = 1
end
